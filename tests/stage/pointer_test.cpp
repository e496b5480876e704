/*
 * Drives the stage's pointer by hand and checks which node it hits, which events follow and in
 * what order, and how drags and a scrollbar respond. The pointer tests share one room, whose nodes
 * write their events into notes, so the order of the notes is the order of delivery. Going to the
 * door's frame 2 discards the knob, which several tests use to remove a node in the middle of a
 * gesture.
 */
#include "stage/scrollbar.h"
#include "stage/stage_fixture.h"

namespace quillmoor {
namespace {

// The door stands at 100, 100, so its 20 by 20 knob covers 100 to 120 both ways and has its centre
// here. The next point is on the door's panel but off the knob, and the third meets only the wall.
constexpr Point kOnKnob{110, 110};
constexpr Point kOnDoor{190, 190};
constexpr Point kOnWall{700, 400};

// A wall that reaches into the letterbox, a door on it, and on the door's frame 1 a knob under a picture of a gleam.
class PointerTest : public StageFixture {
 protected:
  // The note names the node that listens, not the target that was hit. An event without an entry
  // in kNames makes the handler throw.
  void note(Node& node, const std::vector<Event>& events) {
    static const std::map<Event, std::string> kNames{
        {Event::down, "down"},       {Event::up, "up"},       {Event::click, "click"},
        {Event::over, "over"},       {Event::out, "out"},     {Event::rollOver, "rollOver"},
        {Event::rollOut, "rollOut"}, {Event::leave, "leave"}, {Event::upAnywhere, "upAnywhere"}};
    for (const Event event : events) {
      node.listen(event, "note",
                  [this, &node, event](Node&) { notes.push_back(node.symbol().name + " " + kNames.at(event)); });
    }
  }

  Clip& room = start(LibraryBuilder()
                         .box("Knob", 20, 20)
                         .picture("Panel", {0, 0, 100, 100})
                         .picture("Gleam", {0, 0, 30, 30})
                         .clip("Door", 2, {{"Panel"}, {"Knob", "knob", {}, 1, 1}, {"Gleam"}})
                         .still()
                         .button("Bell", 20, 20)
                         .area("Wall", {-100, 0, 1000, 480})
                         .clip("Room", 1, {{"Wall"}, {"Door", "door", {100, 100}}, {"Bell", "bell", {300, 0}}}));
  Clip& door = room.child("door");
  Clip& knob = door.child("knob");
  Pointer& pointer = stage.pointer();
};

TEST_F(PointerTest, AFingerGivesItsEventsInOrderInnermostFirst) {
  note(knob, {Event::over, Event::down, Event::up, Event::click, Event::out, Event::leave});
  note(room, {Event::down});
  room.listen(Event::click, "target", [&](Node& target) { notes.push_back("room's click on " + target.name()); });
  tap(stage, kOnKnob);
  EXPECT_EQ(notes, (Notes{"Knob over", "Knob down", "Room down", "Knob up", "Knob click", "room's click on knob",
                          "Knob out"}));
}

TEST_F(PointerTest, FlagsAndVisibilityChooseTheTarget) {
  EXPECT_EQ(pointer.targetAt(kOnKnob), &knob);
  EXPECT_EQ(pointer.targetAt(kOnDoor), &door);
  // A disabled door gives up its own panel to the room but still lets the knob be hit. Once
  // mouseChildren is off too, the knob is lost as well, and enabling the door again makes it the
  // target in the knob's place.
  door.mouseEnabled = false;
  EXPECT_EQ(pointer.targetAt(kOnKnob), &knob);
  EXPECT_EQ(pointer.targetAt(kOnDoor), &room);
  door.mouseChildren = false;
  EXPECT_EQ(pointer.targetAt(kOnKnob), &room);
  door.mouseEnabled = true;
  EXPECT_EQ(pointer.targetAt(kOnKnob), &door);
  door.setInput(true);
  // Zero alpha leaves a node open to the pointer; only visible takes it away.
  door.alpha = 0;
  EXPECT_EQ(pointer.targetAt(kOnKnob), &knob);
  door.visible = false;
  EXPECT_EQ(pointer.targetAt(kOnKnob), &room);
}

TEST_F(PointerTest, AClickNeedsItsDownAndUpOnOneTargetInsideTheView) {
  note(room, {Event::click, Event::upAnywhere, Event::leave});

  pointer.down(kOnKnob);
  pointer.up(kOnDoor);
  EXPECT_EQ(takeNotes(), Notes{"Room upAnywhere"});

  pointer.down(kOnKnob);
  pointer.leave();
  pointer.up(kOnKnob);
  EXPECT_EQ(takeNotes(), (Notes{"Room leave", "Room upAnywhere"}));

  tap(stage, {-50, 100});
  EXPECT_EQ(takeNotes(), Notes{"Room upAnywhere"});

  pointer.down(kOnKnob);
  // Leaving frame 1 and coming back makes a new knob, so the up meets another node than the down
  // did and no click follows.
  door.gotoAndStop(2);
  door.gotoAndStop(1);
  pointer.up(kOnKnob);
  EXPECT_EQ(takeNotes(), Notes{"Room upAnywhere"});
}

TEST_F(PointerTest, RollsConcernANodeWithAllItsDescendants) {
  note(door, {Event::rollOver, Event::rollOut});
  note(knob, {Event::rollOver, Event::rollOut});
  door.handCursor = true;

  pointer.move(kOnKnob);
  EXPECT_TRUE(pointer.showsHand());
  pointer.move(kOnDoor);
  EXPECT_EQ(takeNotes(), (Notes{"Door rollOver", "Knob rollOver", "Knob rollOut"}));

  // The pointer does not move here. The door slides away from under it, and the next advance has
  // to notice that.
  door.position = {400, 0};
  stage.advance(1ms);
  EXPECT_EQ(takeNotes(), Notes{"Door rollOut"});
  EXPECT_FALSE(pointer.showsHand());
}

TEST_F(PointerTest, AncestorsStillHearOfATargetThatItsHandlerDiscarded) {
  note(door, {Event::rollOver, Event::click, Event::out, Event::rollOut});
  // This handler discards the knob during its own click. The knob's second click handler and its
  // out are then dropped, but the door still hears both events.
  knob.listen(Event::click, "open", [&] { door.gotoAndStop(2); });
  note(knob, {Event::click, Event::out});
  tap(stage, kOnKnob);
  EXPECT_EQ(notes, (Notes{"Door rollOver", "Door click", "Door out", "Door rollOut"}));
}

TEST_F(PointerTest, HandlersAreArmedOnceAndChangesDuringAnEventAreSafe) {
  // The handler goes on after removing itself, so it must outlive its entry in the list. The
  // second is removed before its turn and never runs, and the third, added during the event, waits
  // for the next tap.
  knob.listen(Event::click, "first", [&] {
    knob.unlisten(Event::click, "first");
    knob.unlisten(Event::click, "second");
    knob.listen(Event::click, "third", noting("third"));
    notes.push_back("first");
  });
  // A name that is already taken keeps its first handler, so this one is never heard.
  knob.listen(Event::click, "first", noting("first again"));
  knob.listen(Event::click, "second", noting("second"));
  tap(knob);
  EXPECT_EQ(takeNotes(), Notes{"first"});
  tap(knob);
  EXPECT_EQ(takeNotes(), Notes{"third"});
}

TEST_F(PointerTest, AButtonShowsItsThreeLooks) {
  Clip& bell = room.child("bell");
  const Point onBell = bell.stageBounds().centre();
  pointer.move(onBell);
  EXPECT_EQ(bell.currentFrame(), 2);
  pointer.down(onBell);
  EXPECT_EQ(bell.currentFrame(), 3);
  pointer.up(onBell);
  pointer.lift();
  EXPECT_EQ(bell.currentFrame(), 1);
}

TEST_F(PointerTest, ADragKeepsItsGripItsLimitsAndTheStage) {
  // At scale 2, a pointer move of 40, 20 on the stage is 20, 10 in the door's units. The pull to
  // -500 stops at the stage's edge: from 110 to 0 is -110, which gives -55.
  door.scale = 2;
  pointer.down(kOnKnob);
  knob.startDrag();
  pointer.move(kOnKnob + Point{40, 20});
  EXPECT_EQ(knob.position, (Point{20, 10}));
  pointer.move({-500, 110});
  EXPECT_EQ(knob.position, (Point{-55, 0}));

  pointer.move(kOnKnob);
  knob.startDrag(Rect{0, 0, 30, 0});
  // The door is not the node being dragged, so this call does not end the knob's drag.
  door.stopDrag();
  pointer.move(kOnWall);
  EXPECT_EQ(knob.position, (Point{30, 0}));

  knob.stopDrag();
  pointer.move(kOnKnob);
  EXPECT_EQ(knob.position, (Point{30, 0}));
}

TEST_F(PointerTest, DiscardingANodeEndsItsDrag) {
  // The shared pointer keeps the discarded knob alive so that its position can still be read.
  const auto kept = knob.shared_from_this();
  pointer.down(kOnKnob);
  knob.startDrag();
  door.gotoAndStop(2);
  pointer.move(kOnWall);
  EXPECT_EQ(kept->position, Point{});
}

using ScrollbarTest = StageFixture;

TEST_F(ScrollbarTest, ReportsItsThumbWhileItIsHeld) {
  // The fixture has already bound each clip to its own class, and this later binding replaces it
  // for Bar.
  onLoad = [](Module& module) { Scrollbar::check(module.bind<Scrollbar>("Bar")); };
  Clip& root = start(LibraryBuilder()
                         .box("Track", 20, 240)
                         .box("Thumb", 20, 40)
                         .clip("Bar", 1, {{"Track", "track", {0, 10}}, {"Thumb", "thumb", {0, 10}}})
                         .clip("Root", 1, {{"Bar", "bar", {100, 90}}}));
  std::vector<double> fractions;
  root.child<Scrollbar>("bar").setUp([&](double fraction) { fractions.push_back(fraction); });
  Pointer& pointer = stage.pointer();

  // The thumb's top can travel from 100 to 300, the track's 240 less the thumb's 40. Moving from
  // 105 to 155 shifts it by 50 of 200, hence 0.25, and the up at 470 is held at the end, hence 1.
  // Moves after the up count for nothing.
  pointer.down({110, 105});
  pointer.move({300, 155});
  stage.advance(1s);
  pointer.up({300, 470});
  pointer.move({110, 200});
  stage.advance(1s);
  EXPECT_THAT(fractions, testing::ElementsAre(0.25, 1));

  // A press on the bare track centres the thumb on the pointer: its top goes to 200, halfway
  // along. Leaving the stage lets go of it, so the last move changes nothing.
  pointer.down({110, 220});
  pointer.leave();
  pointer.move({110, 100});
  stage.advance(1s);
  EXPECT_THAT(fractions, testing::ElementsAre(0.25, 1, 0.5));
  EXPECT_EQ(stage.idleFor(), std::nullopt);
}

}  // namespace
}  // namespace quillmoor
