#include <fmt/core.h>

#include "controller/game_mc.h"
#include "stage/stage.h"

namespace quillmoor {

void GameMc::interaction() {
  timer_ = every(1000ms, [this] { timerfun(); });
  // A continued game shows the time it has been played at once, rather than the plate's blank until the first tick.
  if (sharedobj_->has("saved")) {
    showTime();
  } else {
    child<TextField>("timeText").setText("0:0");
  }
  child("btnMute").handCursor = true;
  child("btnMute").listen(Event::click, "soundActions", [this] { soundActions(); });
  child("pausebut").listen(Event::down, "pauseGame", [this] { pauseGame(); });
}

void GameMc::timerfun() {
  if (pausevar_) return;
  data_.timeCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(data_.timeCount) + 1);
  sharedobj_->set("timeCount", static_cast<double>(data_.timeCount));
  sharedobj_->set("saved", "saved");
  showTime();
}

void GameMc::showTime() {
  child<TextField>("timeText").setText(fmt::format("{:02}:{:02}", data_.timeCount / 60, data_.timeCount % 60));
}

void GameMc::startMusic() {
  // Continue into an exit that has been used ends the level before the music is due.
  if (!inPlay_) return;
  data_.gsound = "soundBg";
  if (!pausevar_) applyMusic();
}

void GameMc::soundActions() {
  data_.bgsoundon = !data_.bgsoundon;
  applyMusic();
}

void GameMc::applyMusic() {
  child("btnMute").gotoAndStop(data_.bgsoundon ? 1 : 2);
  if (!data_.bgsoundon) return stage().stopAllSounds();
  stage().platform().audio.stop(data_.sound);
  data_.sound = module().playSound(data_.gsound, 1, kForever);
}

void GameMc::pauseGame() {
  trace("pause");
  pausevar_ = true;
  child("pauseMc").gotoAndStop(2);
  stage().stopAllSounds();
}

void GameMc::soundreset() {
  pausevar_ = false;
  data_.bgsoundon = false;
  soundActions();
}

void GameMc::playsound(std::string_view name) {
  if (data_.effctsound) module().playSound(name, data_.volumse);
}

}  // namespace quillmoor
