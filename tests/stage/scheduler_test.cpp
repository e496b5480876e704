/*
 * Checks the stage's clock through timers, intervals and tweens, all set on nodes and run by
 * advance or catchUp. Callbacks leave notes to show their order, and idleFor tells how long the
 * stage has nothing to do: zero while a tween runs, and no value once nothing is pending.
 */
#include "stage/stage_fixture.h"

namespace quillmoor {
namespace {

class SchedulerTest : public StageFixture {
 protected:
  Clip& root = start(
      LibraryBuilder().picture("Face", {0, 0, 9, 9}).clip("Coin", 1, {{"Face"}}).clip("Root", 1, {{"Coin", "coin"}}));
  Clip& coin = root.child("coin");
};

TEST_F(SchedulerTest, TimersRunByTimeAndThenInTheOrderSet) {
  root.after(20ms, noting("second"));
  root.after(20ms, [&] {
    notes.push_back("third");
    // Set at 20ms, this falls due at 25ms, so it still runs within the same advance.
    root.after(5ms, noting("fourth"));
  });
  root.after(10ms, noting("first"));
  root.cancel(root.after(15ms, noting("cancelled")));
  EXPECT_EQ(stage.idleFor(), 10ms);

  stage.advance(25ms);
  EXPECT_EQ(notes, (Notes{"first", "second", "third", "fourth"}));
  EXPECT_EQ(stage.idleFor(), std::nullopt);
}

TEST_F(SchedulerTest, AnIntervalKeepsItsStateAndMayCancelItself) {
  TimerId timer = 0;
  timer = root.every(1s, [&, count = 0]() mutable {
    // The handler uses its count after cancelling, so its state must last until it returns.
    if (++count == 3) root.cancel(timer);
    notes.push_back(std::to_string(count));
  });
  stage.advance(5s);
  EXPECT_EQ(notes, (Notes{"1", "2", "3"}));
}

TEST_F(SchedulerTest, CatchingUpSkipsAStallButNotASleep) {
  root.every(1s, noting("tick"));
  stage.catchUp(1h);
  EXPECT_EQ(takeNotes().size(), 1);
  for (int wake = 0; wake < 10; ++wake) stage.catchUp(1s);
  EXPECT_EQ(takeNotes().size(), 10);
}

TEST_F(SchedulerTest, TweensEaseOutAndEndExactly) {
  // Halfway in time the default ease has covered 1 - 0.5², or 0.75, and 0.75 of 320 is 240. The
  // exponential one has covered 1 - 2⁻⁵, which gives 310. With two points, 0.75 is one and a half
  // of the two legs, the middle of the second.
  const std::vector<std::pair<Tween, Point>> halfWay{
      {{1s, {{320, 0}}}, {240, 0}},
      {{1s, {{320, 0}}, {}, Ease::exponentialOut}, {310, 0}},
      {{1s, {{0, 100}, {320, 0}}}, {160, 50}},
  };
  for (const auto& [tween, expected] : halfWay) {
    coin.position = {};
    root.tween(coin, tween, [&] { notes.push_back(coin.position == Point{320, 0} ? "arrived" : "short"); });
    stage.advance(500ms);
    EXPECT_EQ(coin.position, expected);
    EXPECT_EQ(stage.idleFor(), 0ms);
    stage.advance(1h);
    EXPECT_EQ(takeNotes(), Notes{"arrived"});
    EXPECT_EQ(stage.idleFor(), std::nullopt);
  }
}

TEST_F(SchedulerTest, ALaterTweenTakesOverOnlyWhatBothChange) {
  root.tween(coin, {2s, {{100, 0}}, 3}, noting("earlier"));
  stage.advance(500ms);
  // This takes over the position alone. The earlier tween goes on scaling and still reports its
  // end, at 2s.
  root.tween(coin, {500ms, {{0, 50}}}, noting("later"));
  stage.advance(2s);
  EXPECT_EQ(coin.position, (Point{0, 50}));
  EXPECT_EQ(coin.scale, 3);
  EXPECT_EQ(notes, (Notes{"later", "earlier"}));
}

TEST_F(SchedulerTest, AScaledNodeIsDrawnSharpOnceItRests) {
  root.tween(coin, {1s, {}, 1.3});
  stage.advance(500ms);
  EXPECT_TRUE(stage.displayList().at(0).moving);
  stage.advance(500ms);
  EXPECT_FALSE(stage.displayList().at(0).moving);
}

}  // namespace
}  // namespace quillmoor
