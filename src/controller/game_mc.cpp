/*
 * Leads the player from the start screen through play to the score and on to a new game. Each jump
 * lands in onFrame(), which picks the handler for that screen. The start screen opens the save
 * record and the set-up frame builds the inventory; startgame() follows a moment later, arms the
 * input and enters the first scene. Flags live both in the level state and in the record, and
 * raise() writes both.
 */
#include "controller/game_mc.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "stage/stage.h"

namespace quillmoor {

void GameMc::onFrame(int frame) {
  stop();
  if (frame == kStartFrame) return showStart();
  if (frame == kInstructionsFrame) return showInstructions();
  if (frame == kSetUpFrame) return setUpGame();
  if (frame == table_.congFrame) return showCongratulations();
  if (table_.isRoom(frame) || table_.backTargetOf(frame)) return enterScene(frame);
  // A frame before the first inner view wraps round to a huge value, so the one comparison below
  // rejects both sides: 10 - 50 is no valid index.
  const auto view = static_cast<std::size_t>(frame - table_.firstInnerFrame);
  if (view < table_.innerViews.size()) enterInnerView(table_.innerViews[view]);
}

void GameMc::raise(const std::string& flag) {
  // A late callback must not write into the record once play has ended, as it may already be
  // cleared for the next game.
  if (!inPlay_) return;
  data_.setFlag(flag);
  sharedobj_->set(flag, true);
}

void GameMc::showStart() {
  data_.stageIns = this;
  sharedobj_ = &module().openRecord("qmbu");
  child("playbtn").listen(Event::click, "playfn", [this] { playfn(); });
  const std::string* saved = sharedobj_->find<std::string>("saved");
  trace("sharedobj-------------" + (saved ? *saved : ""));
  if (!sharedobj_->has("saved")) {
    forgetGame();
    child("continuebtn").visible = false;
  }
  child("continuebtn").listen(Event::click, "continuefn", [this] { continuefn(); });
}

void GameMc::forgetGame() {
  data_.resets();
  sharedobj_->clear();
}

void GameMc::playfn() {
  forgetGame();
  gotoAndStop("inst");
}

void GameMc::continuefn() {
  sharedobjfun();
  gotoAndStop("game");
}

void GameMc::sharedobjfun() {
  const double* seconds = sharedobj_->find<double>("timeCount");
  // Tested before the cast, because converting a double that does not fit the integer is
  // undefined; NaN fails the comparisons as well.
  const bool secondsFit = seconds && *seconds >= 0 && *seconds <= std::numeric_limits<std::int32_t>::max();
  data_.timeCount = secondsFit ? static_cast<std::int32_t>(*seconds) : 0;

  const std::string* label = sharedobj_->find<std::string>("labelname");
  const int frame = label ? symbol().frameOf(*label).value_or(0) : 0;
  // Only rooms and close-ups can be resumed; another label, such as an inner view's, gives the
  // default scene.
  data_.currentlabel = table_.isRoom(frame) || table_.backTargetOf(frame) ? *label : LevelSettings().currentlabel;

  // Goes by the level's flags, not the record's entries: unknown entries are ignored, and missing
  // ones lower the flag.
  for (const std::string& name : data_.flagNames()) {
    const bool* value = sharedobj_->find<bool>(name);
    data_.setFlag(name, value && *value);
  }
}

void GameMc::showInstructions() {
  trace(std::to_string(data_.langvar));
  child("backbtn").listen(Event::click, "backfn", [this] { gotoAndStop("game"); });
}

void GameMc::setUpGame() {
  trace("gamepage" + currentLabel());
  inventory_.emplace(*this, table_, *sharedobj_);
  after(5ms, [this] { startgame(); });
}

void GameMc::startgame() {
  inPlay_ = true;
  data_.bgsoundon = data_.effctsound = true;
  after(200ms, [this] { startMusic(); });
  interaction();
  inventory_->hideinventary();
  for (containermc* slot : inventory_->slots()) slot->listen(Event::down, "downFun", [this, slot] { downFun(*slot); });
  listen(Event::leave, "upFun1", [this] { upFun1(); });
  listen(Event::up, "upFun", [this] { upFun(); });
  // A release that the controller does not get (on the home button, or under the input lock) must not leave the item
  // hanging on the pointer.
  listen(Event::upAnywhere, "sendHome", [this] {
    if (containermc* slot = letGo()) slot->position = slot->home;
  });
  inerwindowfun(false);
  listen(Event::click, "zoomFun", [this](Node& target) { zoomFun(target.name()); });
  gotoAndStop(data_.currentlabel);
}

void GameMc::removel() {
  // Cleared first, since pending landings, the delayed music and raise() all check it.
  inPlay_ = false;
  stage().stopAllSounds();
  cancel(timer_);
  letGo();
  for (containermc* slot : inventory_->slots()) slot->unlisten(Event::down, "downFun");
  child("btnMute").unlisten(Event::click, "soundActions");
  child("pausebut").unlisten(Event::down, "pauseGame");
  unlisten(Event::leave, "upFun1");
  unlisten(Event::up, "upFun");
  unlisten(Event::click, "zoomFun");
}

void GameMc::showCongratulations() {
  // One million divided by the seconds played, so 300 seconds give 3333. At least one second is
  // counted, which rules out a division by zero. Must precede forgetGame(), which resets the level
  // state.
  const std::string score = std::to_string(std::llround(1'000'000.0 / std::max(data_.timeCount, 1)));
  child<TextField>("score").setText(score);
  trace(score);
  stage().stopAllSounds();
  forgetGame();
  child("playagnbtn").handCursor = true;
  child("playagnbtn").listen(Event::click, "playagnfn", [this] { playagnfn(); });
}

void GameMc::playagnfn() {
  forgetGame();
  // From the second game on the root already stands at frame 2, and has to leave it to make a new controller there.
  Clip& root = *module().root();
  // Both jumps go through a local reference, because the first one takes this controller off the
  // stage.
  root.gotoAndStop(3);
  root.gotoAndStop(2);
}

}  // namespace quillmoor
