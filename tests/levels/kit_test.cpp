/*
 * Plays one real module on a stage with a fake platform whose clock the tests move by hand. The
 * constructor plants a saved game with a full inventory, shows the module and continues, so each
 * test starts inside the level. From there the tests press, drag and scroll, and judge by hit
 * tests, node transforms, the display list or painted pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "drive/targets.h"
#include "host/module_file.h"
#include "host/painter.h"
#include "scenes/level.h"
#include "support/folders.h"
#include "support/test_stage.h"

namespace quillmoor {
namespace {

// The kit's controls as a real level has them, in a continued game with a long inventory.
class Kit : public testing::Test {
 protected:
  static constexpr int kHeld = 31;

  Kit() : stage(machine.platform(), programs()) {
    // The record has to be in place before the module is shown and the continue button tapped,
    // since the inventory comes from it.
    SaveEntries& record = machine.saves.records[{"test.qmod", "qmbu"}];
    record["saved"] = "saved";
    for (int slot = 1; slot <= kHeld; ++slot)
      record["inven" + std::to_string(slot)] = SaveList{true, true, 13.0, "i13"};
    show(stage, readModuleFile(readFile(kPublishFolder / "Quillmoor - 03.qmod")));
    tap(node("continuebtn"));
    stage.advance(300ms);
  }

  static Programs programs() {
    Programs all;
    addControllerLevels(all);
    return all;
  }

  const Node& node(const std::string& path) { return *findNode(stage.display(), path); }

  std::vector<std::uint32_t> pixels() {
    Painter painter(200, 120);
    painter.paint(stage.displayList(), stage.view);
    return {painter.pixels().begin(), painter.pixels().end()};
  }

  FakePlatform machine;
  Stage stage;
};

TEST_F(Kit, EveryItemCanBeScrolledToWithAFinger) {
  for (int number = 1; number <= kHeld; ++number) {
    const Node& slot = node("mcContainer.i" + std::to_string(number));
    // Three short drags of the thumb must be enough for any slot; the loop stops early once the
    // slot lies wholly on the stage. The grip is looked up anew each time because the thumb has
    // moved.
    for (int nudges = 0; nudges < 3 && !kStageRect.contains(slot.stageBounds()); ++nudges) {
      const Point grip = *reachablePoint(node("mcScrollbar.thumb"));
      stage.pointer().down(grip);
      stage.pointer().up(grip + Point{0, 24});
      stage.advance(500ms);
    }
    // The hit must be the slot itself: one in view but covered by something else fails here.
    ASSERT_EQ(stage.pointer().targetAt(slot.stageBounds().centre()), &slot) << number;
  }
}

TEST_F(Kit, AFlightEndsOnItsSlot) {
  // The saved game fills slots 1 to 31, so the next item collected flies to i32.
  const Node& slot = *static_cast<const Clip&>(node("mcContainer")).findChild("i32");
  tap(stage, {786, 290});
  stage.advance(500ms);
  ASSERT_TRUE(kStageRect.contains(slot.stageBounds()));
  tap(node("sggdcopy_6"));
  // Stops one millisecond short of half a second, while tweenMc can still be found and must
  // already be within a tenth of a unit of the slot.
  stage.advance(499ms);
  EXPECT_NEAR(node("tweenMc").stageTransform().tx, slot.stageTransform().tx, 0.1);
  EXPECT_NEAR(node("tweenMc").stageTransform().ty, slot.stageTransform().ty, 0.1);
}

TEST_F(Kit, ADraggedItemIsDrawnWholeAboveEverything) {
  const Node& slot = node("mcContainer.i2");
  stage.pointer().down(slot.stageBounds().centre());
  stage.pointer().move({610, 32});
  DisplayList list = stage.displayList();
  // Text is left out so that the last entry is the topmost picture, which must be the dragged
  // item.
  std::erase_if(list, [](const DrawItem& item) { return item.picture->format == Picture::Format::text; });
  EXPECT_EQ(list.back().matrix.origin(), slot.stageTransform().origin());
  EXPECT_EQ(list.back().crop, kStageRect);
}

TEST_F(Kit, ThePauseScreenHidesTheScene) {
  tap(node("pausebut"));
  const auto inTheStudy = pixels();
  tap(node("MC"));
  // Moves to another scene before pausing again, so any part of a scene showing through would make
  // the two pictures differ.
  tap(node("main2"));
  tap(node("pausebut"));
  EXPECT_TRUE(pixels() == inTheStudy);
}

}  // namespace
}  // namespace quillmoor
