/*
 * Plays each level's walkthrough to its end and, while the script runs, has FingerCheck examine
 * what can be tapped at that moment. Faults are collected instead of failing at once, so a run
 * reports all it met in one message.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

#include "drive/driver.h"
#include "support/folders.h"
#include "support/replayer.h"

namespace quillmoor {
namespace {

constexpr double kFinger = 48;

// Looks once at everything that shows the hand cursor in each scene: a finger must be able to hit it.
class FingerCheck {
 public:
  explicit FingerCheck(Stage& stage) : stage_(stage) {}

  // Passes over moments when something flies or the pointer is pressed, since positions and hits
  // are then only temporary.
  void look() {
    const Clip* level = sceneClipOf(stage_);
    if (!level || stage_.scheduler().isTweening() || stage_.pointer().isDown()) return;
    scene_ = level->currentLabel();
    visit(*level, "");
  }

  std::vector<std::string> faults;

 private:
  void visit(const Clip& clip, const std::string& path) {
    // The inventory's slots scroll out of sight.
    if (!clip.visible || clip.isMiniature() || !clip.mouseEnabled || clip.name() == "mcContent") return;
    // A clip without a name goes by its symbol's name, so that a fault still says where it is.
    const std::string here = path + "." + (clip.name().empty() ? clip.symbol().name : clip.name());
    // The hand cursor is tested before the insert, so a clip that gains it later is still examined
    // then; after that the same path in the same scene is not measured again.
    if (clip.handCursor && seen_.insert(scene_ + here).second && !fitsAFinger(clip)) faults.push_back(scene_ + here);
    for (const auto& child : clip.children()) {
      // Only a child with a timeline may be cast to Clip.
      if (clip.mouseChildren && child->symbol().hasTimeline()) visit(static_cast<const Clip&>(*child), here);
    }
  }

  // A neighbour may cover a corner, but not more than a quarter of a finger's breadth squared.
  bool fitsAFinger(const Clip& clip) const {
    // Samples the box every 6 units, each hit standing for 36 square units. The limit is 0.75 * 48
    // * 48 = 1728, which is 48 hits; an uncovered box of 48 by 48 offers 64. Hits on the clip's
    // own descendants count as well.
    constexpr double kStep = 6;
    const Rect box = clip.stageBounds().intersected(kStageRect);
    if (box.width < kFinger - 0.5 || box.height < kFinger - 0.5) return false;
    double reached = 0;
    for (double y = box.y + kStep / 2; y < box.bottom(); y += kStep) {
      for (double x = box.x + kStep / 2; x < box.right(); x += kStep) {
        const Node* target = stage_.pointer().targetAt({x, y});
        if (target && target->isWithin(clip)) reached += kStep * kStep;
        if (reached >= 0.75 * kFinger * kFinger) return true;
      }
    }
    return false;
  }

  Stage& stage_;
  std::string scene_;
  std::set<std::string> seen_;
};

class Walkthrough : public testing::TestWithParam<std::string> {};

TEST_P(Walkthrough, ReachesTheEndByTargetsThatFitAFinger) {
  Driver driver({.publish = kPublishFolder});
  FingerCheck check(driver.app().stage());
  driver.runScript(walkthroughOf(GetParam()), [&](const auto&) { check.look(); });
  EXPECT_TRUE(driver.run("expect shown playagnbtn")["ok"]);
  EXPECT_TRUE(check.faults.empty()) << fmt::format("too small or covered:\n{}", fmt::join(check.faults, "\n"));
}

INSTANTIATE_TEST_SUITE_P(Level, Walkthrough, testing::ValuesIn(walkthroughLevels()),
                         [](const auto& each) { return each.param; });

}  // namespace
}  // namespace quillmoor
