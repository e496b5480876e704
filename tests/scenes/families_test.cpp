/*
 * Exercises the rules that levels share, such as locks, rewards, reveals, drop targets and boards,
 * on bare levels driven by a fake clock. A test picks a level, resumes it with chosen flags and
 * items, visits a view and taps, then checks flags, held items and frames. Calling resume again
 * without arguments shows what survives a continued game. Exact waits probe the middle of a move,
 * while settle lets everything run out, so the order of waits and taps is part of what is tested.
 */
#include <gmock/gmock.h>

#include "support/bare_level.h"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Families : public BareLevelTest {
 protected:
  void swap(const std::string& board, int one, int other) {
    tap(board + ".i" + std::to_string(one));
    tap(board + ".i" + std::to_string(other));
  }
  // Tells which picture lies at a place: after a swap the clips are back at their own positions
  // and their frames have changed over.
  int pictureOn(const std::string& board, int tile) { return clip(board).child("i", tile).currentFrame(); }
};

TEST_F(Families, ALockOpensOnlyBehindItsGatesAndWithoutWrapResetsOnEntry) {
  use(36);
  resume({}, {1, 13, 2, 3, 4});
  const CodeLockRow& row = rowOf(scenes.codeLocks, "xcxcv_62");
  visit(row.symbol);
  dial(row);
  // The dials already stand at the answer, but the lock stays shut because Tween1copy6_143 has not
  // been visited yet. Thirty more taps run the dial to 26, where it stops instead of going round.
  tap("xcxcv_62.s1", 30);
  EXPECT_EQ(clip("xcxcv_62.s1").currentFrame(), 26);
  EXPECT_FALSE(flag(row.solved));

  visit("Tween1copy6_143");
  visit(row.symbol);
  // Dialling works from the start position again, so this succeeds only if the visit has reset the
  // dial from 26. The lock then opens and uses up items 1 to 4.
  dial(row);
  EXPECT_THAT(held(), ElementsAre(13));
  tap("xcxcv_62.s1");
  // The open lock's dial no longer turns: it stays at 8 instead of going on to 9.
  EXPECT_EQ(clip("xcxcv_62.s1").currentFrame(), 8);
  wait(299ms);
  EXPECT_EQ(clip(row.symbol).currentFrame(), 1);
  settle();
  tap("xcxcv_62.oc");
  settle();
  resume();
  EXPECT_EQ(clip(row.symbol).currentFrame(), 15);
  EXPECT_FALSE(clip(row.symbol).child("oc").visible);
  EXPECT_THAT(held(), ElementsAre(13, 9));
}

TEST_F(Families, GridCellsToggleOnlyWhereDialsWrap) {
  for (const auto& [level, cell, frame] :
       {std::tuple(37, "Symbol7copy3_63.s1", 1), std::tuple(39, "Symbol15copy2_67.n1", 2)}) {
    play(level);
    visit(std::string(cell).substr(0, std::string(cell).find('.')));
    // In level 37 the second tap brings the cell back to frame 1; in level 39 it leaves the cell
    // at 2.
    tap(cell, 2);
    EXPECT_EQ(clip(cell).currentFrame(), frame);
  }
}

TEST_F(Families, RewardsAreTakenApartAndByTheLevelsRule) {
  use(39);
  resume({"puzzlesolved1"});
  visit("Symbol10_41");
  // Throws away the sounds started so far, so that the next call returns only those of the tap.
  machine.audio.takeStarted();
  tap("Symbol10_41.mc1");
  EXPECT_TRUE(flag("greenbtn"));
  EXPECT_THAT(machine.audio.takeStarted(), ElementsAre("itemcollect"));
  settle();
  resume();
  EXPECT_TRUE(clip("Symbol10_41").child("mc").visible && !clip("Symbol10_41").child("mc1").visible);

  use(41);
  resume({"puzzlesolved6"});
  visit("Symbol13copy3_89");
  machine.audio.takeStarted();
  tap("Symbol13copy3_89.mc");
  EXPECT_FALSE(flag("i2_taken"));
  EXPECT_THAT(machine.audio.takeStarted(), IsEmpty());
}

TEST_F(Families, RevealsHoldTheInputWhereTheLevelSaysAndAlwaysGiveItBack) {
  struct Case {
    int level;
    std::string symbol;
    bool locks;
  };
  for (const Case& each : {Case{36, "Symbol3copy2_9", false}, Case{38, "fs_228", true}, Case{41, "JHKTHT_169", true}}) {
    play(each.level);
    visit(each.symbol);
    tap(each.symbol);
    wait(100ms);
    // Looks 100 ms into the reveal, when only the levels marked as locking may refuse input.
    EXPECT_EQ(takesInput(), !each.locks) << each.symbol;
    settle();
    EXPECT_TRUE(takesInput());
    EXPECT_FALSE(clip(each.symbol).isPlaying());
    EXPECT_EQ(clip(each.symbol).currentFrame(), clip(each.symbol).totalFrames());
  }
}

TEST_F(Families, AContainerWithAHandleOrWithPiecesTakesNoOtherTap) {
  play(37);
  visit("Symbol45_142");
  tap("Symbol45_142");
  EXPECT_FALSE(flag("puzzlesolved10"));

  use(35);
  resume({}, {1, 2, 3, 4});
  visit("Symbol7copy4_429");
  tap("Symbol7copy4_429.mc");
  EXPECT_FALSE(flag("puzzlesolved5") || clip("Symbol7copy4_429").child("a5").visible);
}

TEST_F(Families, ASequenceStartsAfreshOnAWrongPressAndAfterAGatelessRun) {
  const std::string lock = "Symbol12copy_100";
  play(39);
  visit(lock);
  // The right presses, but before Clue8_Saw is raised, so they must not count towards the run that
  // follows.
  press(lock, {1, 2, 3, 4, 5});
  stage->runTurn([&] { controller().raise("Clue8_Saw"); });
  press(lock, {1, 2, 3, 4, 5, 1, 2, 1, 2, 3, 4, 5});
  settle();
  EXPECT_FALSE(flag("puzzlesolved10"));
  // These five are not the whole order, or the twelve presses before would have solved the lock;
  // they complete the run which those twelve end on.
  press(lock, {1, 2, 3, 4, 5});
  wait(300ms);
  EXPECT_TRUE(flag("puzzlesolved10"));
}

TEST_F(Families, LeavingDuringTheDelayStillSolvesAndLocksNothing) {
  use(37);
  resume({"puzzlesolved21", "puzzlesolved23"}, {11, 12, 1, 13, 14});
  visit("Symbol11_41");
  press("Symbol11_41", scenes.sequenceLocks.front().order);
  visit("Symbol7copy2_81");
  dial(rowOf(scenes.codeLocks, "Symbol7copy2_81"));
  tap("downbtn");
  // Checks input every 50 ms for a second and a half, because a lock that came and went after
  // leaving would escape a single check at the end.
  for (int step = 0; step < 30; ++step) {
    wait(50ms);
    ASSERT_TRUE(takesInput());
  }
  EXPECT_TRUE(flag("puzzlesolved3") && flag("puzzlesolved31"));
  EXPECT_THAT(held(), ElementsAre(1));
}

TEST_F(Families, SocketsFillInOrderByItemOrInPairsAndComeBack) {
  struct Case {
    int level;
    std::string scene;
    int item;
    std::string socket;
  };
  for (const Case& each : {Case{37, "zoom16", 4, "s1"}, Case{41, "zoom19", 10, "s4"}, Case{36, "zoom16", 10, "a3"}}) {
    use(each.level);
    resume({}, {each.item});
    go(each.scene);
    const DropRule& rule = *table.ruleAt(each.scene);
    drop(each.item, rule.target);
    // The first pass checks the socket right after the drop, the second after the game has been
    // continued.
    for (int visit = 0; visit < 2; ++visit) {
      for (const Socket& socket : rule.sockets) {
        // Compares two truth values, so the other sockets must be hidden just as the expected one
        // must show.
        EXPECT_EQ(clip(rule.target).child(socket.child).visible, socket.child == each.socket) << each.level;
      }
      resume();
    }
  }
}

TEST_F(Families, TheStagedHolderRefusesACoinWhileItMovesAndRestoresItsStage) {
  use(36);
  resume({}, {13, 14, 15, 16});
  go("zoom13");
  drop(14, "puzz1");
  // Dropped while the holder still moves for item 14, so item 13 stays in the inventory; the same
  // drop is taken after settling.
  drop(13, "puzz1");
  EXPECT_THAT(held(), ElementsAre(13, 15, 16));
  settle();
  drop(13, "puzz1");
  resume();
  EXPECT_EQ(clip("puzz1").currentLabel(), "s3");
  // Items 14 and 13 went in, yet the flags set are i16_hit and i13_hit: a flag's number need not
  // be the number of the item dropped.
  EXPECT_TRUE(flag("i16_hit") && flag("i13_hit") && !flag("i14_hit"));
}

TEST_F(Families, ASwapBoardSwapsNeighboursOnlyAndWinsBehindItsGate) {
  use(41);
  BoardRules& rules = table.board->rules;
  // Starting from the goal lets a swap and its reverse restore the finished picture without
  // solving the whole board.
  rules.start = rules.goal;
  resume();
  go("zoom2");
  // Tiles 1 and 6 are not neighbours, so this pair is refused, but input is still held for a
  // moment.
  swap("puz1", 1, 6);
  EXPECT_FALSE(clip("puz1.i1").glow || takesInput());
  wait(100ms);
  const Point home = clip("puz1.i1").position;
  swap("puz1", 2, 1);
  wait(600ms);
  EXPECT_GT(clip("puz1.i1").scale, 1.05) << "a tile in motion stands out until its move is over";
  // Brings the time since the swap to 999 ms, when the tile still glows and input is held; the
  // next 101 ms pass the end of the move.
  wait(399ms);
  EXPECT_TRUE(clip("puz1.i1").glow && !takesInput());
  wait(101ms);
  EXPECT_EQ(pictureOn("puz1", 1), 2);
  EXPECT_EQ(clip("puz1.i1").position, home);
  for (const int tile : {1, 2, 6}) EXPECT_EQ(clip(fmt::format("puz1.i{}", tile)).scale, 1) << "a refused tile too";
  swap("puz1", 1, 2);
  settle();
  // The board is back at its goal, but the flag waits for a visit to zoom1, which comes next.
  EXPECT_FALSE(flag("puzzlesolved2"));

  go("zoom1");
  go("zoom2");
  swap("puz1", 1, 5);
  wait(1100ms);
  EXPECT_TRUE(flag("puzzlesolved2"));
  tap("downbtn");
  settle();
  EXPECT_TRUE(takesInput());
}

TEST_F(Families, LeavingInTheMiddleOfASwapLosesOnlyTheSwap) {
  use(36);
  resume(family("i", 25, 27, "_hit"));
  go("zoom27");
  swap("puz2", 1, 2);
  wait(200ms);
  tap("downbtn");
  go("zoom27");
  // Cleared just before settling, so that only a line caused by the abandoned swap running out
  // could appear.
  machine.log.clear();
  settle();
  EXPECT_THAT(machine.log, IsEmpty());
  // Picture 16 is still at place 1, so the interrupted swap changed nothing, and the board must
  // take the next one.
  EXPECT_EQ(pictureOn("puz2", 1), 16);
  swap("puz2", 1, 16);
  settle();
  EXPECT_EQ(pictureOn("puz2", 1), 8);
}

TEST_F(Families, TheGridBoardSlidesPiecesIntoNeighbouringGapsAndResets) {
  use(38);
  resume({"sqhitok"});
  go("zoom37");
  // None of these pairs moves a piece: 1 with 2 and 4 with 1 are refused, and a second tap on 4
  // clears the choice.
  for (const auto& [first, second] : {std::pair(1, 2), std::pair(4, 4), std::pair(4, 1)}) {
    swap("mc41", first, second);
    settle();
    EXPECT_EQ(pictureOn("mc41", 1), 6);
    // A chosen piece stands larger; a choice that is refused or cleared leaves no piece looking chosen.
    EXPECT_EQ(clip("mc41.i4").scale, 1);
    tap("reset");
  }
  swap("mc41", 15, 14);
  settle();
  EXPECT_EQ(pictureOn("mc41", 14), 3);
  tap("mc41.i14");
  wait(100ms);
  EXPECT_GT(clip("mc41.i14").scale, 1);
  tap("reset");
  settle();
  EXPECT_EQ(pictureOn("mc41", 14), 6);
  EXPECT_FALSE(clip("mc41.i14").glow);
  EXPECT_EQ(clip("mc41.i14").scale, 1);

  // Right after a move, while its last 100 ms run, the reset is taken too.
  swap("mc41", 15, 14);
  wait(1050ms);
  tap("reset");
  // Checked without any wait, as the reset acts at once. The same move must then work again, which
  // shows that the end of the interrupted one left nothing behind.
  EXPECT_EQ(pictureOn("mc41", 14), 6);
  settle();
  swap("mc41", 15, 14);
  settle();
  EXPECT_EQ(pictureOn("mc41", 14), 3);
}

TEST_F(Families, TheRingBoardMovesATileNextToTheGapOnOneTap) {
  use(39);
  resume({"puzzlesolved14"});
  go("zoom29");
  // One tap moves a tile, without a second one to choose the target. Every move also shifts the
  // gap, so the order of the three matters.
  for (const int tile : {7, 1, 4}) {
    tap("puz1.i" + std::to_string(tile));
    wait(500ms);
  }
  EXPECT_EQ(pictureOn("puz1", 7), 6);
  EXPECT_EQ(pictureOn("puz1", 1), 7);
  EXPECT_EQ(pictureOn("puz1", 4), 2);
}

TEST_F(Families, EitherViewOfTheFinishedBoardStartsAnEndingThatKeepsItsLock) {
  for (const char* view : {"Symbol31copy5_214", "Symbol31copy_62"}) {
    use(38);
    resume({"puzzlesolved25"});
    visit(view);
    tap(view);
    // Lets no time pass but runs what is due now, so the ending is seen at its start, with input
    // held.
    wait(0ms);
    EXPECT_EQ(controller().currentLabel(), "main1");
    EXPECT_FALSE(takesInput());
    settle();
    EXPECT_EQ(controller().currentLabel(), "cong");
    EXPECT_TRUE(takesInput());
  }
}

TEST_F(Families, APieceViewKeepsItsClueAndItsItemUntilTheLastPiece) {
  use(41);
  resume({}, {5, 6, 8});
  visit("Symbol26copy_162");
  const Clip& coin = clip("Symbol26copy_162.mc");
  EXPECT_TRUE(coin.child("s4").visible && !coin.child("s3").visible && !coin.child("whole").visible);
  // A piece is still missing, so this tap must give nothing. Item 7 then comes from Symbol7_95,
  // and only after that does the whole coin yield item 9, while the pieces stay held.
  tap("Symbol26copy_162.mc.s1");
  settle();
  take("Symbol7_95");
  visit("Symbol26copy_162");
  tap("Symbol26copy_162.whole");
  settle();
  EXPECT_THAT(held(), ElementsAre(5, 6, 8, 7, 9));
}

TEST_F(Families, MiniaturesFollowTheFlagsAndChangeNothing) {
  use(36);
  // Written before resuming, so that the game continues in main2, where the miniatures are.
  record()["labelname"] = "main2";
  resume({"i28_hit", "puzzlesolved10"}, {1, 2, 3, 4});
  settle();
  EXPECT_EQ(controller().currentLabel(), "main2");
  // Being drawn as a miniature must not count as the player having seen the clue.
  EXPECT_FALSE(flag("Clue14_Saw"));
  std::map<std::string, int> frames;
  for (const auto& node : static_cast<Clip&>(*controller().children().back()).children()) {
    frames[node->symbol().name] = static_cast<Clip&>(*node).currentFrame();
    // A hit at a miniature's centre goes to the controller, so the small views take no taps of
    // their own.
    EXPECT_EQ(stage->pointer().targetAt(node->stageBounds().centre()), &controller());
  }
  EXPECT_EQ(frames["FDFFFF_52"], 15);
  EXPECT_EQ(frames["xcxcv_62"], 1);
}

}  // namespace
}  // namespace quillmoor
