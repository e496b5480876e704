/*
 * Plays levels 34 and 40 through taps and drags on a stage with a fake platform, then checks
 * flags, board items, clip frames, texts and sounds. The fixture loads a level, hands out items
 * and jumps to views directly, so that each test starts close to the puzzle it is about. Time
 * passes only where a test advances the stage, which lets tests act in the middle of an animation.
 * The last test instead runs whole walkthroughs through the driver.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "classic/level.h"
#include "classic/level_root.h"
#include "drive/targets.h"
#include "host/module_file.h"
#include "support/folders.h"
#include "support/replayer.h"
#include "support/test_stage.h"

namespace quillmoor::classic {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// The built levels, played by finger; only the way to a view and to a state is cut short.
class Classic : public testing::Test {
 protected:
  static Programs programs() {
    Programs all;
    addLevels(all);
    return all;
  }

  void load(int level) {
    // The files are numbered from 1: level 34 is in file 01 and level 40 in file 07.
    const auto file = kPublishFolder / fmt::format("Quillmoor - 0{}.qmod", level - 33);
    root = &static_cast<LevelRoot&>(show(stage, readModuleFile(readFile(file))));
  }
  void play(int level, const Names& items = {}) {
    load(level);
    tap("play_btn");
    for (const std::string& item : items) {
      // An item in hand is both a raised flag and a visible board item, so both are set here.
      root->raise(takenFlag(item));
      root->boardItem(item).visible = true;
    }
  }
  void go(std::string_view view) {
    // The jump is made as a turn, so that listeners for the turn's end hear of it and discarded
    // nodes are destroyed.
    stage.runTurn([&] { root->gotoAndStop(view); });
  }
  void reenter() {
    // Kept before leaving, since the label changes with the view. Coming back shows what a view
    // restores from the level's state.
    const std::string view = root->currentLabel();
    go("page1");
    go(view);
  }

  bool shown(const std::string& path) { return findNode(stage.display(), path); }
  Point pointOf(const std::string& path) {
    if (!shown(path)) throw std::runtime_error(path + " is not shown");
    // A node that is shown but has no reachable point makes value() throw, so a test cannot tap
    // something that is covered.
    return reachablePoint(*findNode(stage.display(), path)).value();
  }
  void tap(const std::string& path, int times = 1) {
    while (times-- > 0) quillmoor::tap(stage, pointOf(path));
  }
  void dial(const std::string& lock, const std::vector<int>& taps) {
    // The children count from c1, so {6, 9} taps c1 six times and c2 nine times.
    for (std::size_t i = 0; i < taps.size(); ++i) tap(fmt::format("{}.c{}", lock, i + 1), taps[i]);
  }
  void drop(const std::string& item, const std::string& target) {
    const Point home = root->boardItem(item).position;
    // Goes straight from press to release with no move between. Whether or not the target takes
    // the item, it must be back in its place at once.
    stage.pointer().down(pointOf("board." + item));
    stage.pointer().up(root->child(target).stageBounds().centre());
    EXPECT_EQ(root->boardItem(item).position, home);
  }
  void settle() { stage.advance(5s); }

  bool holds(const std::string& item) { return root->boardItem(item).visible; }
  int frameOf(const std::string& path) {
    // The path must lead to a clip that is shown; there is no check for null here.
    return static_cast<const Clip*>(findNode(stage.display(), path))->currentFrame();
  }
  std::string text(const char* name) { return root->child<TextField>(name).text(); }

  // Declared before the stage so that it outlives it: the stage's destructor still stops sounds.
  FakePlatform machine;
  Stage stage{machine.platform(), programs()};
  LevelRoot* root = nullptr;
};

TEST_F(Classic, TheClockRunsOnThroughAPauseAndPastAnHour) {
  play(34);
  stage.advance(59s);
  EXPECT_EQ(text("txt"), "00:59");
  tap("pausebut");
  // 59 s and 5941 s make 6000 s, which is 100 minutes. The text does not turn them into hours.
  stage.advance(5941s);
  tap("MC");
  EXPECT_EQ(text("txt"), "100:00");
}

TEST_F(Classic, ResumingBringsBackTheMusicAndTheMuteButtonShowsIt) {
  play(40);
  tap("btnMute");
  EXPECT_EQ(frameOf("btnMute"), 2);
  EXPECT_THAT(machine.audio.playing(), Contains(Pair("soundBg", 0)));
  // The first round starts muted and the second does not. Both must end with the music at 1 and
  // the button on frame 1, so resuming also undoes a mute.
  for (const bool muted : {true, false}) {
    SCOPED_TRACE(muted);
    tap("pausebut");
    EXPECT_THAT(machine.audio.playing(), Contains(Pair("soundBg", 0)));
    tap("MC");
    EXPECT_THAT(machine.audio.playing(), Contains(Pair("soundBg", 1)));
    EXPECT_EQ(frameOf("btnMute"), 1);
  }
}

TEST_F(Classic, TapsClickFromTheFirstGameOnAndThePageArrowsTwice) {
  load(34);
  tap("help_btn");
  tap("back_btn");
  EXPECT_THAT(machine.audio.takeStarted(), IsEmpty());
  tap("play_btn");
  // Empties the list of started sounds, so that the next check sees those of the mute button
  // alone.
  machine.audio.takeStarted();
  tap("btnMute");
  EXPECT_THAT(machine.audio.takeStarted(), ElementsAre("ShootingSound"));
  tap("nex");
  EXPECT_THAT(machine.audio.takeStarted(), ElementsAre("ShootingSound", "ShootingSound"));
}

TEST_F(Classic, EachViewShowsOnlyItsOwnArrows) {
  play(40);
  for (const auto& [view, arrows] : {std::pair{"page1", Names{"nex"}},
                                     {"page2", {"prev", "nex"}},
                                     {"page3", {"prev"}},
                                     {"z21", {"down"}},
                                     {"z19", {}},
                                     {"page4", {}}}) {
    go(view);
    Names found;
    // Arrows are gathered in this order, and the expected lists above must keep to it, since the
    // comparison minds the order.
    for (const char* arrow : {"prev", "nex", "down"}) {
      if (root->child(arrow).visible) found.push_back(arrow);
    }
    EXPECT_EQ(found, arrows) << view;
  }
}

TEST_F(Classic, ALockWaitsForItsClueAndUsesItUpOnlyWhenTheRewardIsTaken) {
  const std::string lock = "Symbol45copy_44";
  play(34, {"paper"});
  go("z9");
  // The right numbers are dialled before the paper has been looked at, so they must not count,
  // even after time to settle.
  dial(lock, {6, 9});
  settle();
  EXPECT_FALSE(root->flag("clue4_apply"));

  tap("board.paper");
  tap("close_btn1");
  // The dials are back at their first frame, so the same number of taps gives the same combination
  // again.
  EXPECT_EQ(frameOf(lock + ".c1"), 1);
  dial(lock, {6, 9});
  // Leaves without waiting for the lock to open; on return it must already stand open.
  reenter();
  EXPECT_EQ(frameOf(lock), 10);
  EXPECT_TRUE(holds("paper"));
  tap(lock + ".bottle");
  EXPECT_TRUE(holds("bottle"));
  EXPECT_FALSE(holds("paper"));
  reenter();
  EXPECT_FALSE(shown(lock + ".bottle"));
}

TEST_F(Classic, SwitchesStayOnAndOnlyFiveOfTheTwelveCount) {
  const std::string grid = "Symbol58_117";
  play(40);
  go("z14");
  // Two taps on each switch would turn a toggle off again, but frame 2 shows that it stays on.
  dial(grid, std::vector(12, 2));
  EXPECT_EQ(frameOf(grid + ".c1"), 2);
  root->raise("clue5_seen");
  // The clue was raised after the switches were set, so one more tap is needed to have them
  // checked.
  tap(grid + ".c1");
  EXPECT_TRUE(root->flag("clue5_apply"));
}

TEST_F(Classic, ATwoStageTargetTakesItsItemsInTurnAndOnlyInItsView) {
  play(34, {"stick", "blade"});
  go("z2");
  // The lamp is in another view and takes nothing. At the basin the blade comes too early, so both
  // items must still be held.
  drop("stick", "lamp");
  go("z7");
  drop("blade", "basin");
  EXPECT_TRUE(holds("stick") && holds("blade"));
  drop("stick", "basin");
  // Straight after the stick the basin does not take the blade yet. Coming back to the view finds
  // it ready for the second stage.
  drop("blade", "basin");
  EXPECT_TRUE(!holds("stick") && holds("blade"));
  reenter();
  drop("blade", "basin");
  settle();
  tap("basin.wire");
  EXPECT_TRUE(!holds("blade") && holds("wire"));
}

TEST_F(Classic, TheTelevisionNeedsPlugAndButtonInEitherOrder) {
  for (const bool plugFirst : {true, false}) {
    play(34, {"jointe"});
    go("z4");
    // Runs the two steps in one order and then, on a freshly loaded level, in the other. The check
    // before each step shows that neither is enough alone.
    for (const bool plug : {plugFirst, !plugFirst}) {
      EXPECT_FALSE(root->flag("clue1_seen"));
      plug ? drop("jointe", "tv") : tap("Symbol1copy33_12");
      settle();
    }
    EXPECT_TRUE(root->flag("clue1_seen")) << plugFirst;
  }
}

TEST_F(Classic, AClueCountsOnlyWhenItIsSeenCloseUp) {
  play(40, {"cdrive"});
  go("z7");
  drop("cdrive", "tv");
  // Passing through the pages must not count as seeing the clue, though the drive is already in
  // place.
  for (const char* page : {"page1", "page2", "page3"}) go(page);
  EXPECT_THAT(root->trueFlags(), ElementsAre("cdrive_hitted", "cdrive_taken"));
  go("z7");
  EXPECT_TRUE(root->flag("clue3_seen"));
}

TEST_F(Classic, ItemViewsLeadBackTheWayTheyCameAndAnEmptyTrayIsUsedUp) {
  play(40, {"tray", "cpaper"});
  tap("nex");
  tap("board.tray");
  // Opened from within the tray's view, so the first close leads back to z19 and the second to
  // page2, where the tray was opened.
  tap("board.cpaper");
  tap("close_btn1");
  EXPECT_EQ(root->currentLabel(), "z19");
  tap("close_btn");
  EXPECT_EQ(root->currentLabel(), "page2");
  EXPECT_TRUE(holds("tray") && holds("cpaper"));

  tap("board.tray");
  tap("Symbol26copy3_135");
  tap("Symbol26copy3_135.cdrive");
  // The tray is given up on closing its view once the drive has been taken; the earlier visit,
  // which took nothing, left it on the board.
  tap("close_btn");
  EXPECT_TRUE(!holds("tray") && holds("cdrive"));
}

TEST_F(Classic, AnItemIsNamedUnderThePointerAndOutlastsALostRelease) {
  play(34, {"machine"});
  const Point home = pointOf("board.machine");
  stage.pointer().down(home);
  EXPECT_EQ(text("disptxt"), "Vaccum Cleaner");
  stage.pointer().move({300, 300});
  // Leaving with the button still down stands for the lost release. The tap that follows must not
  // find the item still being dragged.
  stage.pointer().leave();
  EXPECT_EQ(text("disptxt"), "");
  quillmoor::tap(stage, {200, 200});
  EXPECT_EQ(pointOf("board.machine"), home);
}

TEST_F(Classic, TheCalendarGoesRoundAndThePanelAsksForItsButtonUntilItIsEmptied) {
  play(40);
  go("z11");
  tap("Symbol1copy38_42", 4);
  EXPECT_THAT(root->trueFlags(), ElementsAre("clue1a_seen", "clue1d_seen"));
  // With the four taps before, this makes twelve, which brings the calendar back to its first
  // frame.
  tap("Symbol1copy38_42", 8);
  EXPECT_EQ(frameOf("Symbol1copy38_42"), 1);

  const std::string panel = "Symbol34copy3_75";
  go("z21");
  go("z17");
  tap(panel + ".butt1");
  dial(panel, {1, 3, 5});
  EXPECT_EQ(frameOf(panel), 3);
  reenter();
  // Before anything is taken, the panel wants its button again after a return. Once g4 is gone, it
  // stands at frame 3 without a tap.
  tap(panel + ".butt1");
  tap(panel + ".g4");
  reenter();
  EXPECT_EQ(frameOf(panel), 3);
  EXPECT_FALSE(shown(panel + ".g4"));
}

TEST_F(Classic, TheExitDoorOpensAgainIfItsPageIsLeft) {
  play(34, {"key1"});
  go("page3");
  settle();
  tap("btn18");
  drop("key1", "final1");
  EXPECT_EQ(root->currentLabel(), "page3");
  // One second is too short for the door to finish, so leaving now interrupts it. The return must
  // start the opening again and lead to the end.
  stage.advance(1s);
  tap("prev");
  settle();
  tap("nex");
  settle();
  EXPECT_EQ(root->currentLabel(), "cong");
  EXPECT_THAT(machine.audio.playing(), testing::Not(Contains(Pair("soundBg", 1))));
}

TEST_F(Classic, TheExitDoorOpensInItsCloseUpToo) {
  play(34, {"key1"});
  go("z18");
  // Here the key comes before the button, the reverse of the order in the test above.
  drop("key1", "final1");
  tap("btn18");
  settle();
  EXPECT_EQ(root->currentLabel(), "cong");
}

TEST(ClassicWalkthrough, RaisesEveryFlagAndCanBePlayedAgain) {
  // The number beside each level is how many flags its walkthrough must have raised by the end.
  for (const auto& [level, flags] : {std::pair{"34", 43U}, {"40", 46U}}) {
    SCOPED_TRACE(level);
    Driver driver({.publish = kPublishFolder});
    driver.runScript(walkthroughOf(level));
    EXPECT_EQ(driver.run("state")["flags"].size(), flags);
    // After 1500 ms the clock must read 00:01, which shows that it started again from zero. The
    // flags must be empty too before the walkthrough is replayed on the same driver.
    for (const char* command : {"tap playagnbtn", "tap play_btn", "wait 1500", "expect text txt 00:01"}) {
      EXPECT_TRUE(driver.run(command)["ok"]) << command;
    }
    EXPECT_THAT(driver.run("state")["flags"], IsEmpty());
    Replayer again(driver, level, 1);
    again.play(again.length());
    EXPECT_TRUE(again.isOver());
  }
}

}  // namespace
}  // namespace quillmoor::classic
