/*
 * Runs a classic level as a set of screens, each a frame of the root on which it stops. The start
 * screen leads to the help or to the "main" frame, which resets the game, arms the controls and
 * goes straight on to page1. From there the pages, zoom views and item views share the same
 * arrows, clock and music until removeAllFun shuts these down and shows the end screen. That leads
 * back to the start, so one root can play several games.
 */
#include "classic/level_root.h"

#include <fmt/core.h>

#include "stage/stage.h"

namespace quillmoor::classic {
namespace {

constexpr int kMusicLoops = 1000;

}  // namespace

// The cast is unchecked: the node's module must have a LevelRoot as its root.
LevelRoot& LevelRoot::of(const Node& node) { return static_cast<LevelRoot&>(*node.module().root()); }

void LevelRoot::onFrame(int frame) {
  stop();
  if (frame == kStartFrame) {
    onTap("play_btn", [this] { gotoAndStop("main"); });
    return onTap("help_btn", [this] { gotoAndStop("help"); });
  }
  if (frame == kHelpFrame) return onTap("back_btn", [this] { gotoAndStop("start"); });
  if (frame == kCongFrame) return onTap("playagnbtn", [this] { gotoAndStop("start"); });
  if (frame == kGameStartFrame) return startGame();

  // Only pages, zoom views and item views get this far, the screens above having returned.
  showArrows(frame);
  if (const auto flag = table_.flagsOnEntry.find(frame); flag != table_.flagsOnEntry.end()) raise(flag->second);
  for (const ItemView& view : table_.itemViews) {
    if (view.label == currentLabel()) onTap(view.closeButton, [this, &view] { close_fun(view); });
  }
}

void LevelRoot::onTap(std::string_view button, std::function<void()> action) {
  child(button).handCursor = true;
  child(button).listen(Event::click, "tap", std::move(action));
}

void LevelRoot::showArrows(int frame) {
  // On frame 19 only "nex" shows, on 20 both arrows, on 21 only "prev", and from 26 to 44 only
  // "down". Item views show none of them and are left by their close button.
  child("prev").visible = frame > kFirstPageFrame && frame <= kLastWalkedPageFrame;
  child("nex").visible = frame >= kFirstPageFrame && frame < kLastWalkedPageFrame;
  child("down").visible = frame >= kFirstZoomFrame && frame <= kLastZoomFrame;
}

void LevelRoot::startGame() {
  timerCount_ = 0;
  // A second game on the same root must not find the flags of the first, from which the scene
  // clips restore themselves.
  flags_.clear();
  armInventory();

  // An arrow shows only where it has a page to lead to.
  onTap("prev", [this] { prevFrame(); });
  onTap("nex", [this] { nextFrame(); });
  // bg_frame_ is read at the tap, not now, so the button follows the page last left for a zoom
  // view.
  onTap("down", [this] { gotoAndStop(bg_frame_); });

  child<TextField>("txt").setText("00:00");
  timerInt_ = every(1000ms, [this] { timer_fun(); });

  // The channel must be known before setSound, which sets the volume on it.
  myChannel_ = module().playSound("soundBg", 1, kMusicLoops);
  setSound(true);
  child("btnMute").mouseChildren = false;
  onTap("btnMute", [this] { toggleSound(); });
  onTap("pausebut", [this] { pauseGame(); });
  for (Clip* clicker : {&child("prev"), &child("nex"), static_cast<Clip*>(this)}) {
    clicker->listen(Event::click, "playSound", [this] { playSound(); });
  }
  gotoAndStop("page1");
}

void LevelRoot::timer_fun() {
  ++timerCount_;
  // 75 seconds show as 01:15. Minutes are not cut at two digits, so 6000 seconds show as 100:00.
  child<TextField>("txt").setText(fmt::format("{:02}:{:02}", timerCount_ / 60, timerCount_ % 60));
}

void LevelRoot::btn_click_fun(const Node& button) {
  // Kept only when leaving a page: from a zoom view opened on frame 20, a further zoom button
  // still leaves 20 as the way down.
  if (isPage(currentFrame())) bg_frame_ = currentFrame();
  gotoAndStop(fmt::format("z{}", numberOf(button, 3)));
}

void LevelRoot::setSound(bool on) {
  soundOn_ = on;
  stage().platform().audio.setVolume(myChannel_, on ? 1 : 0);
  child("btnMute").gotoAndStop(on ? 1 : 2);
}

// The clock and the clips run on.
void LevelRoot::pauseGame() {
  trace("pause");
  child("pauseMc").gotoAndStop(2);
  // Set by hand and not through setSound, so the mute button keeps its picture during the pause.
  soundOn_ = false;
  stage().platform().audio.setVolume(myChannel_, 0);
}

// The click, whatever the mute button shows.
void LevelRoot::playSound() { module().playSound("ShootingSound"); }

void LevelRoot::removeAllFun() {
  cancel(timerInt_);
  unlisten(Event::up, "fun_drop");
  setSound(false);
  stage().platform().audio.stop(myChannel_);
  // Comes last, since setSound needs the mute button, which is required only up to the frame
  // before this screen.
  gotoAndStop("cong");
}

}  // namespace quillmoor::classic
