/*
 * Runs a sound panel whose switches and slider write to the shared Data, from which the sound
 * calls then take their settings. The set-up waits until the panel is on the display. From then on
 * the slider is polled on every frame, and a changed value goes to the channel that the panel
 * started.
 */
#include "controller/sound_mc.h"

#include <fmt/core.h>

#include <cmath>

#include "stage/stage.h"

namespace quillmoor {
namespace {

constexpr double kSliderLength = 200;

}  // namespace

soundMc::soundMc(const Origin& origin, Data& data) : Clip(origin), data_(data) {
  listen(Event::added, "born", [this] { born(); });
}

void soundMc::check(const Contract& contract) {
  for (const char* toggle : {"bgsoundBtn", "musicMc", "effectsoundBtn", "effectMc"})
    contract.child(toggle, 1).frames(2);
  contract.child("volumeslider", 1).child("mc", 1);
  contract.child("_closeBtn", 1);
}

void soundMc::born() {
  trace(fmt::format("{}", knob().position.y));
  // A height of 0 keeps the drag horizontal. The rectangle must be taken before the knob is moved
  // to the stored volume, as its left edge is the slider's zero.
  bounds_ = {knob().position.x, knob().position.y, kSliderLength, 0};
  child("bgsoundBtn").handCursor = child("effectsoundBtn").handCursor = true;
  child("bgsoundBtn").listen(Event::click, "bgcontrol", [this] {
    data_.bgsoundon = !data_.bgsoundon;
    Soundinit();
  });
  child("effectsoundBtn").listen(Event::click, "effectcontrol", [this] {
    data_.effctsound = !data_.effctsound;
    effectfun();
  });
  listen(Event::frame, "checkSlider", [this] { checkSlider(); });
  knob().listen(Event::down, "dragSlider", [this] { knob().startDrag(bounds_); });
  // The release is heard anywhere, since the pointer may have left the knob by then.
  listen(Event::upAnywhere, "dropSlider", [this] { knob().stopDrag(); });
  listen(Event::leave, "dropSlider", [this] { knob().stopDrag(); });
  knob().position.x = data_.volumse * kSliderLength;
  child("_closeBtn").listen(Event::click, "closefun", [this] { visible = false; });
  Soundinit();
  visible = false;
}

void soundMc::Soundinit() {
  // The old channel is stopped first, so that a repeated call does not leave two copies of the
  // music playing.
  stage().platform().audio.stop(mySoundChanel_);
  if (data_.bgsoundon) {
    mySoundChanel_ = module().playSound("soundBg", data_.volumse, kForever);
  } else {
    stage().stopAllSounds();
  }
  for (const char* toggle : {"bgsoundBtn", "musicMc"}) child(toggle).gotoAndStop(data_.bgsoundon ? 1 : 2);
}

void soundMc::effectfun() {
  for (const char* toggle : {"effectsoundBtn", "effectMc"}) child(toggle).gotoAndStop(data_.effctsound ? 1 : 2);
}

void soundMc::checkSlider() {
  // Adding a half before the floor rounds to the nearest whole step: a knob 50.4 from the left
  // edge gives 50, and thus a volume of 50 / 200 = 0.25. A knob at rest makes no audio call.
  const double value = std::floor(knob().position.x - bounds_.x + 0.5);
  if (value == num1_) return;
  num1_ = value;
  data_.volumse = value / kSliderLength;
  stage().platform().audio.setVolume(mySoundChanel_, data_.volumse);
}

}  // namespace quillmoor
