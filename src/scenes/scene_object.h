#pragma once

#include <string>

#include "controller/game_mc.h"
#include "scenes/level.h"

namespace quillmoor {

// A clip on one of the controller's scenes. It is made anew on every entry, and restores itself from the flags.
//
// A miniature is the same behaviour with its hands tied: it reads the flags, so it looks as the object does, but it
// takes no input and nothing below that changes the game has any effect.
class SceneObject : public Clip {
 public:
  SceneObject(const Origin& origin, Level& level) : Clip(origin), level_(level) {}

 protected:
  const LevelTable& table() const { return level_.table; }
  const HouseRules& rules() const { return level_.rules; }
  const Data& data() const { return level_.data; }
  GameMc& controller() const { return module().root()->child<GameMc>("gameMc"); }

  void raise(const std::string& flag, const Items& consumed = {});
  void lockInput(bool locked);
  void endLevel();

  // Hides `part` if the item has been taken, and lets one tap take it otherwise.
  void offer(Clip& part, int item, PickUpTap tap);
  void takeFun(Clip& part, int item, PickUpTap tap);

 private:
  Level& level_;
};

// An object that waits at frame 1, opens over its reveal and offers its rewards on its last frame.
class RevealClip : public SceneObject {
 public:
  static constexpr Time kRevealDelay = 300ms;

  RevealClip(const Origin& origin, Level& level, const Reveal& reveal, int firstRevealFrame = 2)
      : SceneObject(origin, level), reveal_(reveal), firstRevealFrame_(firstRevealFrame) {}
  static void check(const Contract& contract, const Level& level, const Reveal& reveal, const Flags& flags);

 protected:
  virtual bool isDone() const = 0;
  // On frame 1, if it is not done.
  virtual void arm() = 0;
  // On frame 1, if it is done.
  virtual void restore() { gotoAndStop(totalFrames()); }
  // On the last frame.
  virtual void finish();

  void onFrame(int frame) override;
  // Does nothing if the scene has been left by then.
  void revealAfter(Time delay);

 private:
  const Reveal& reveal_;
  int firstRevealFrame_;
};

}  // namespace quillmoor
