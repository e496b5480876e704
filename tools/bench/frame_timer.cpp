#include "bench/frame_timer.h"

#include <algorithm>

namespace quillmoor {
namespace {

constexpr int kRecentScenes = 3;
constexpr std::string_view kLoadingPage = "init";

// The label of the running level's scene, or with no level that of the menu's page.
std::string sceneOf(const Stage& stage) {
  const Clip& root = *stage.modules().back()->root();
  return (root.findChild("gameMc") ? root.child("gameMc") : root).currentLabel();
}

}  // namespace

// A load goes on in delays of a millisecond, and the window wakes for each of them.
Time FrameTimer::frameLength() const { return phase_ == Phase::loading ? Time(1ms) : Time(1s) / 60; }

void FrameTimer::take(const Step& step) {
  const Stage& stage = driver_.app().stage();
  const Time before = stage.now();
  bool repainted = false;
  const Seconds took = timeOf([&] {
    step();
    repainted = !driver_.paint().empty();
  });

  const std::string scene = sceneOf(stage);
  if (phase_ == Phase::loading) {
    loading_ += took + (stage.now() - before);
    if (scene == kLoadingPage || scene.empty()) return;
    times_.levelStart.add(loading_);
    phase_ = Phase::level;
    visited_ = {scene};
  } else if (scene == kLoadingPage) {
    phase_ = Phase::loading;
    loading_ = took;
  } else if (phase_ == Phase::level && scene != visited_.front()) {
    enter(scene, took);
  } else if (phase_ == Phase::level && repainted) {
    times_.motion.add(took);
  }
}

void FrameTimer::enter(const std::string& scene, Seconds took) {
  const auto earlier = std::ranges::find(visited_, scene);
  if (earlier == visited_.end()) {
    times_.firstEntry.add(took);
  } else if (earlier - visited_.begin() <= kRecentScenes) {
    times_.recentEntry.add(took);
  }
  std::erase(visited_, scene);
  visited_.insert(visited_.begin(), scene);
}

}  // namespace quillmoor
