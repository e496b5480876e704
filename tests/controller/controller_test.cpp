/*
 * Plays a level the way a player does, by tapping, dragging and letting time pass, then checks the
 * label, the held items, the flags, the clock and the save record. A test picks its level by
 * number with use or play, may fill record() before resume() so that the game starts from a
 * prepared save, and moves on with go, visit, take and drop. The order of waits and taps matters,
 * because it decides whether an item is still in flight when the next step runs. Direct calls that
 * hand out items or raise flags are wrapped in stage->runTurn.
 */
#include <gmock/gmock.h>

#include "support/bare_level.h"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

class Controller : public BareLevelTest {
 protected:
  // The wait outlasts the ending, because callers look at the score or expect the label cong
  // straight afterwards.
  void leaveByTheDoor() {
    go("main7");
    drop(28, "puzz4");
    wait(2100ms);
  }
};

TEST(FlagSets, HaveTheirSizes) {
  const std::pair<FlagSet, std::size_t> sets[] = {{flagSetOf35(), 100}, {flagSetOf36(), 98},  {flagSetOf37(), 161},
                                                  {flagSetOf38(), 148}, {flagSetOf39(), 114}, {flagSetOf41(), 150}};
  // Going through a std::set drops duplicates, so a name listed twice makes the size fall short
  // just as a missing one does.
  for (const auto& [set, size] : sets) EXPECT_EQ(std::set(set.names.begin(), set.names.end()).size(), size);
}

TEST_F(Controller, OffersContinueOnlyOnceThereIsAGameToContinue) {
  play(36);
  EXPECT_EQ(controller().currentLabel(), "main1");
  EXPECT_EQ(text("timeText"), "0:0");
  // The clock has not ticked yet, so there is no record and nothing to continue.
  load();
  EXPECT_FALSE(controller().child("continuebtn").visible);
  EXPECT_THAT(record(), IsEmpty());

  play(36);
  wait(1s);
  load();
  EXPECT_TRUE(controller().child("continuebtn").visible);
  // Starting afresh discards the very record that made the continue button visible.
  tap("playbtn");
  EXPECT_THAT(record(), IsEmpty());
}

TEST_F(Controller, ContinuesAtTheLastSceneWithItsItemsFlagsAndTime) {
  play(36);
  take("sggdcopy3_81");
  take("Symbol9_65");
  go("zoom19");
  wait(64s);
  // The qualified name reaches the function that taps a clip, past the fixture's tap that takes a
  // name.
  quillmoor::tap(slotOf(6));
  ASSERT_EQ(controller().currentLabel(), "iner3");

  // The inner view iner3 is open at this point, but the game must come back in zoom19, the scene
  // it was opened from.
  resume();
  EXPECT_EQ(controller().currentLabel(), "zoom19");
  EXPECT_THAT(held(), ElementsAre(15, 6));
  EXPECT_TRUE(flag("Clue4_Saw") && flag("book_taken"));
  EXPECT_EQ(text("timeText"), "01:05");
  wait(1s);
  EXPECT_EQ(text("timeText"), "01:06");
  tap("downbtn");
  EXPECT_EQ(controller().currentLabel(), "main1");
}

TEST_F(Controller, FallsBackWhereARecordNamesWhatTheLevelLacks) {
  // A label the level lacks, the end screen, an inner view and a number in place of text: none of
  // them is a scene to start in, so each leads to main1.
  for (const SaveValue& scene : {SaveValue("zoom99"), SaveValue("cong"), SaveValue("iner1"), SaveValue(3.0)}) {
    use(36);
    // Only inven2 yields an item. The i29 in inven1 is refused, the list in inven3 is too short,
    // inven4 is no list at all, and 1e300 seconds is more than an integer can hold.
    record() = {{"labelname", scene},
                {"timeCount", 1e300},
                {"inven1", SaveList{true, true, 29.0, "i29"}},
                {"inven2", SaveList{true, true, 13.0, "i13"}},
                {"inven3", SaveList{true, true}},
                {"inven4", true}};
    resume();
    EXPECT_EQ(controller().currentLabel(), "main1");
    // The new item 15 fills the free first slot, so it stands before 13, which kept its second
    // place.
    take("sggdcopy3_81");
    EXPECT_THAT(held(), ElementsAre(15, 13));
  }
}

TEST_F(Controller, ScoresTheTimeAndPlaysAgainEveryTime) {
  use(36);
  record()["timeCount"] = 127.0;  // and one more while the door opens
  resume({}, {28});
  leaveByTheDoor();
  // The score is a million divided by the seconds: 1000000 / 128, with the half rounded up.
  EXPECT_EQ(text("score"), "7813");  // 7812.5
  EXPECT_THAT(record(), IsEmpty());
  EXPECT_THAT(machine.audio.playing(), IsEmpty());

  // Repeating the round brings out listeners, timers or state that one game leaves behind for the
  // next.
  for (int game = 0; game < 3; ++game) {
    tap("playagnbtn");
    ASSERT_EQ(controller().currentLabel(), "start");
    EXPECT_EQ(clip("Root").currentFrame(), 2);
    tap("playbtn");
    tap("backbtn");
    wait(5ms);
    stage->runTurn([&] { controller().clickFunction(28, "finalpiece_taken"); });
    // Long enough for the item to land and the input to be freed, without which the drop at the
    // door could not happen.
    wait(700ms);
    leaveByTheDoor();
    ASSERT_EQ(controller().currentLabel(), "cong");
  }
}

TEST_F(Controller, ContinuingIntoAUsedExitEndsAtOnceAndCountsOneSecond) {
  use(36);
  // The record stands in the scene of the door and the flag says item 28 was already used there,
  // so the ending follows without a move by the player.
  record()["labelname"] = "main7";
  resume({"i28_hit"});
  EXPECT_EQ(text("score"), "1000000");
  // Emptied here so that only something still running after the end could add a line.
  machine.log.clear();
  settle();
  EXPECT_THAT(machine.log, IsEmpty());
  EXPECT_THAT(machine.audio.playing(), IsEmpty());
  EXPECT_THAT(record(), IsEmpty());
}

TEST_F(Controller, AFlightLocksInputAndLandsOnTheSlotThatGrows) {
  play(36);
  take("sggdcopy3_81");
  visit("sggdcopy4_104");
  tap("sggdcopy4_104");
  // Item 15 holds the first slot, so this flight heads for i2, the second. Just before 500 ms it
  // has all but reached that height.
  wait(499ms);
  EXPECT_NEAR(clip("tweenMc").position.y, clip("mcContainer").child("i2").stageTransform().ty, 0.1);
  // At 600 ms the item counts as held, yet its slot is still growing and the input stays locked
  // until 700 ms.
  wait(101ms);
  EXPECT_THAT(held(), ElementsAre(15, 16));
  EXPECT_LT(slotOf(16).scale, 1);
  EXPECT_FALSE(takesInput());
  wait(100ms);
  EXPECT_TRUE(takesInput());
}

TEST_F(Controller, AQuitInFlightLeavesTheItemToBeTakenAgain) {
  play(36);
  visit("sggdcopy3_81");
  tap("sggdcopy3_81");
  wait(400ms);
  // The flag goes up at the tap, well before the landing. If the flag were kept without the item,
  // the coin would be gone for good after a resume.
  EXPECT_TRUE(flag("coin3_taken"));
  resume();
  take("sggdcopy3_81");
  EXPECT_THAT(held(), ElementsAre(15));
}

TEST_F(Controller, FlightsThatOverlapNeitherLoseNorDoubleAnItem) {
  play(37);
  // As when a reveal's release frame frees the input in the middle of a flight.
  for (const char* symbol : {"Symbol23copy2_74", "Symbol3copy_49", "Symbol23copy2_74"}) {
    visit(symbol);
    tap(symbol);
    wait(100ms);
    // Frees the input 100 ms into a flight, so the next tap comes while the item is still in the
    // air.
    controller().setInput(true);
  }
  settle();
  // Three taps on two symbols give two items, in the order in which they were first tapped.
  EXPECT_THAT(held(), ElementsAre(1, 6));
  EXPECT_TRUE(takesInput());
}

TEST_F(Controller, AnItemFoundAgainDuringItsFlightIsNotGivenTwiceAfterTheLanding) {
  play(37);
  visit("Symbol23copy2_74");
  tap("Symbol23copy2_74");
  controller().setInput(true);
  tap("downbtn");
  // Coming back during the flight sets the scene up again before its item has landed, and the tap
  // below then tries to take it a second time.
  visit("Symbol23copy2_74");
  settle();
  tap("Symbol23copy2_74");
  settle();
  EXPECT_THAT(held(), ElementsAre(1));
}

TEST_F(Controller, AFlightThatLandsAfterTheEndSavesNothing) {
  use(36);
  resume({}, {28});
  go("main7");
  drop(28, "puzz4");
  // The game is still running at 1800 ms and over by 2100 ms, while an item sent off now needs
  // about 600 ms and lands after the end.
  wait(1800ms);
  stage->runTurn([&] { controller().clickFunction(15, "coin3_taken"); });
  settle();
  // A record written by the late landing would offer a finished game for continuing.
  EXPECT_THAT(record(), IsEmpty());
  tap("playagnbtn");
  EXPECT_EQ(controller().currentLabel(), "start");
}

TEST_F(Controller, ADropNeedsItsSceneItsItemAndAnOverlap) {
  use(37);
  resume({}, {15, 33, 1});
  go("zoom17");
  const Point home = slotOf(33).position;
  // First the wrong item on the right target, then the right item on the wrong target. Both leave
  // the inventory as it was, and the item goes back to its place.
  drop(33, "kanim");
  drop(15, "downbtn");
  EXPECT_THAT(held(), ElementsAre(15, 33, 1));
  EXPECT_EQ(slotOf(33).position, home);
  drop(15, "kanim");
  EXPECT_THAT(held(), ElementsAre(33, 1));
  // Using up 15 moves the others forward: item 1 passes from the third slot to the second, and the
  // third is stored as an empty list.
  EXPECT_EQ(record()["inven2"], SaveValue(SaveList{true, true, 1.0, "i1"}));
  EXPECT_EQ(record()["inven3"], SaveValue(SaveList{}));
}

TEST_F(Controller, WhatOneStepChangesIsWrittenOnce) {
  use(37);
  resume({"bird_hit1", "bird_hit2", "bird_hit3"}, {2});
  go("zoom16");
  // Forgets the writes of the preparation, so that the count below covers the drop alone.
  machine.saves.writes.clear();
  drop(2, "banim");
  ASSERT_EQ(machine.saves.writes.size(), 1U);
  // The fourth hit also solves the puzzle and empties the slot. With all of it in one write, a
  // kill cannot leave half a step on disk.
  EXPECT_TRUE(record().contains("bird_hit4") && record().contains("puzzlesolved4"));
  EXPECT_EQ(record()["inven1"], SaveValue(SaveList{}));
}

TEST_F(Controller, AnItemIsNamedUnderTheFingerAndNeverStranded) {
  use(36);
  resume({}, {13});
  const Point home = slotOf(13).position;
  Pointer& pointer = stage->pointer();
  pointer.down(slotOf(13).stageBounds().centre());
  EXPECT_EQ(text("txtObject"), "coin");
  // Drags the item off the stage and then loses the pointer without a release. The item has to
  // stay within reach, and a tap sends it home.
  pointer.move({-50, 600});
  pointer.leave();
  EXPECT_EQ(text("txtObject"), "");
  EXPECT_TRUE(kStageRect.contains(slotOf(13).stageBounds()));
  EXPECT_NE(slotOf(13).position, home);
  quillmoor::tap(slotOf(13));
  EXPECT_EQ(slotOf(13).position, home);

  pointer.down(slotOf(13).stageBounds().centre());
  // Locking the input in the middle of a drag ends the drag, so the later release and move must
  // not shift the item.
  controller().setInput(false);
  pointer.up({300, 300});
  pointer.move({200, 200});
  EXPECT_EQ(slotOf(13).position, home);
}

TEST_F(Controller, AnInnerViewShowsItsPiecesAndKeepsItsSlotWhileOthersMove) {
  use(37);
  resume({}, {1, 6, 7, 8, 9});
  go("zoom3");
  quillmoor::tap(slotOf(7));
  EXPECT_TRUE(controller().child("s4").visible && !controller().child("s5").visible);
  EXPECT_FALSE(flag("puzzlesolved20"));
  stage->runTurn([&] { controller().visiblefalse(1); });
  // Item 7 is in the open view, so its slot reads 0. When item 1 goes, that slot moves from third
  // to second place with the rest, and closing the view puts 7 back there.
  EXPECT_THAT(held(), ElementsAre(6, 0, 8, 9));
  tap("closeBtn");
  EXPECT_THAT(held(), ElementsAre(6, 7, 8, 9));
  EXPECT_EQ(controller().currentLabel(), "zoom3");

  // Viewing 7 alone did not raise puzzlesolved20; opening item 10 does.
  take("Symbol2copy4_104");
  quillmoor::tap(slotOf(10));
  EXPECT_TRUE(flag("puzzlesolved20"));
}

TEST_F(Controller, UsedUpItemsLeaveOnClosingTheirViewAndAtTheStart) {
  use(36);
  resume({}, {5, 6});
  // The flag makes item 5 used up, but 5 leaves only when its own view is closed, not when that of
  // 6 is.
  stage->runTurn([&] { controller().raise("button5_taken"); });
  quillmoor::tap(slotOf(6));
  tap("closeBtn");
  EXPECT_THAT(held(), ElementsAre(5, 6));
  quillmoor::tap(slotOf(5));
  tap("closeBtn");
  EXPECT_THAT(held(), ElementsAre(6));

  use(41);
  resume({}, {5, 6, 9, 7, 8});
  EXPECT_THAT(held(), ElementsAre(9));
}

TEST_F(Controller, PauseStopsTheClockAndTheTapsAndResumesWithMusic) {
  play(36);
  wait(1s);
  EXPECT_THAT(machine.audio.playing(), ElementsAre(Pair("soundBg", 1)));
  tap("btnMute");
  EXPECT_THAT(machine.audio.playing(), IsEmpty());
  for (int pause = 0; pause < 2; ++pause) {
    tap("pausebut");
    // A tap on the way to another scene must do nothing during the pause, and the ten seconds must
    // not count: the label and the time below are those from before it.
    go("main2");
    wait(10s);
    EXPECT_THAT(machine.audio.playing(), IsEmpty());
    tap("MC");
    // Exactly one piece of music, even after the second pause, so resuming neither doubles it nor
    // keeps the earlier mute.
    EXPECT_THAT(machine.audio.playing(), ElementsAre(Pair("soundBg", 1)));
  }
  EXPECT_EQ(controller().currentLabel(), "main1");
  EXPECT_EQ(clip("btnMute").currentFrame(), 1);
  EXPECT_EQ(text("timeText"), "00:01");
}

TEST_F(Controller, TheSoundPanelSetsTheEffectsAndItsOwnMusic) {
  play(36);
  const auto panel = controller().module().make("soundMc");
  stage->runTurn([&] { controller().addChild(panel); });
  EXPECT_FALSE(panel->visible);
  panel->visible = true;
  const Point knob = clip("volumeslider.mc").stageBounds().centre();
  stage->pointer().down(knob);
  stage->pointer().up(knob + Point{-100, 40});
  wait(250ms);
  go("main2");
  // Dragging the knob 100 to the left halves the panel's own music and the arrow effect, while the
  // music of the level stays at full volume.
  EXPECT_THAT(machine.audio.playing(), ElementsAre(Pair("soundBg", 0.5), Pair("soundBg", 1), Pair("arrowsnd", 0.5)));

  tap("bgsoundBtn");
  tap("effectsoundBtn");
  go("main1");
  EXPECT_THAT(machine.audio.playing(), IsEmpty());
}

TEST_F(Controller, ContentThatDoesNotFitTheRulesFailsTheLoadByName) {
  use(36);
  // A longer answer needs one more child than the lock has. All three faults set here must turn up
  // in a single message, so the check cannot stop at the first.
  rowOf(scenes.codeLocks, "FDFFFF_52").answer.push_back(1);
  rowOf(scenes.codeLocks, "xcxcv_62").gates = {"Clue14_saw"};
  rowOf(scenes.containers, "Symbol3copy2_9").reveal.last = 11;
  EXPECT_THAT([&] { load(); },
              testing::ThrowsMessage<ContentError>(testing::AllOf(HasSubstr("FDFFFF_52 has no child 's4'"),
                                                                  HasSubstr("xcxcv_62 uses the flag Clue14_saw"),
                                                                  HasSubstr("Symbol3copy2_9 must have 11 frames"))));
}

}  // namespace
}  // namespace quillmoor
