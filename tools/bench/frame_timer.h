#pragma once

#include <string>
#include <vector>

#include "bench/samples.h"
#include "drive/driver.h"

namespace quillmoor {

// What the frames of a level took: the game's own work and the painting together.
struct FrameTimes {
  Samples motion;       // any frame that repaints within a scene: drags, flights, reveals
  Samples firstEntry;   // into a scene
  Samples recentEntry;  // into one of the scenes left last
  Samples levelStart;   // from the press on an icon to the level's first screen, delays included
};

// Paints after each of a driver's steps, and sorts their times by what they did.
class FrameTimer : public Pacer {
 public:
  FrameTimer(Driver& driver, FrameTimes& times) : driver_(driver), times_(times) {}

  Time frameLength() const override;
  void take(const Step& step) override;

 private:
  enum class Phase { menu, loading, level };

  void enter(const std::string& scene, Seconds took);

  Driver& driver_;
  FrameTimes& times_;
  Phase phase_ = Phase::menu;
  Seconds loading_{};
  std::vector<std::string> visited_;  // the current scene first
};

}  // namespace quillmoor
