/*
 * Pins down how clips behave in time: when children are made, in which order frame actions run,
 * what survives a move to another frame and how long a removed clip stays alive. Most tests build
 * a tiny library, move a clip and compare the notes taken along the way with the exact sequence
 * expected. A note such as "Door:2" says that the action of the door's frame 2 ran. takeNotes()
 * empties the list, so that each check sees just what came after the last one.
 */
#include "stage/stage_fixture.h"

namespace quillmoor {
namespace {

class ClipTest : public StageFixture {
 protected:
  // The room stands on frame 1; frame 2 holds a door with a knob, and a lamp.
  Clip& startRoom() {
    noteActionsOf({"Room", "Door", "Knob", "Lamp"});
    Clip& room = start(LibraryBuilder()
                           .clip("Knob")
                           .clip("Door", 3, {{"Knob", "knob"}})
                           .still()
                           .clip("Lamp")
                           .clip("Room", 3, {{"Door", "door", {}, 2, 2}, {"Lamp", "lamp", {}, 2, 2}})
                           .still());
    // Door, knob and lamp do not exist yet, so the room's own action is the sole note.
    EXPECT_EQ(takeNotes(), Notes{"Room:1"});
    return room;
  }

  static Notes namesIn(const Clip& clip) {
    Notes names;
    for (const auto& node : clip.children()) names.push_back(node->name());
    return names;
  }
};

TEST_F(ClipTest, AMoveMakesTheChildrenThenRunsItsActionThenTheirs) {
  // Reaches down to the knob, which proves that the children are made to their full depth before
  // the action runs.
  actions[{"Room", 2}] = [&](Clip& room) { notes.push_back(room.child("door").child("knob").name()); };
  Clip& room = startRoom();

  room.gotoAndStop(2);
  EXPECT_EQ(takeNotes(), (Notes{"Room:2", "knob", "Door:1", "Knob:1", "Lamp:1"}));

  // A move to the frame already shown runs nothing again, and playing a lamp with a single frame
  // enters no new one.
  room.gotoAndStop(2);
  room.child("lamp").play();
  stage.advance(1s);
  EXPECT_EQ(takeNotes(), Notes{});
}

TEST_F(ClipTest, AddingAChildInAnActionDoesNotStartThePlacedOnesEarly) {
  actions[{"Room", 2}] = [&](Clip& room) {
    room.addChild(room.module().make("Knob"));
    notes.push_back("end of action");
  };
  startRoom().gotoAndStop(2);
  // The knob added by code acts at once, before addChild returns, while the placed children still
  // wait for the room's action to end.
  EXPECT_EQ(notes, (Notes{"Room:2", "Knob:1", "end of action", "Door:1", "Knob:1", "Lamp:1"}));
}

TEST_F(ClipTest, AnActionIsDroppedIfItsClipHasMovedOnOrGone) {
  actions[{"Room", 2}] = [](Clip& room) { room.child("door").gotoAndStop(3); };
  // The knob's grandparent is the room. The door is already on frame 3, so its action for frame 1
  // is dropped, and this move takes the lamp away before its action has run.
  actions[{"Knob", 1}] = [](Clip& knob) { knob.parent()->parent()->gotoAndStop(3); };
  startRoom().gotoAndStop(2);
  EXPECT_EQ(notes, (Notes{"Room:2", "Door:3", "Knob:1", "Room:3"}));
}

TEST_F(ClipTest, AChildSurvivesOnlyWithinOnePlacement) {
  Clip& room = start(LibraryBuilder()
                         .box("Dial", 10, 10, 5)
                         .clip("Room", 3, {{"Dial", "dial", {7, 0}, 1, 2}, {"Dial", "dial", {7, 0}, 3, 3}})
                         .still());
  const Handle<Clip> first = &room.child("dial");
  first->gotoAndStop(4);
  first->position = {50, 50};

  room.gotoAndStop(2);
  EXPECT_EQ(&room.child("dial"), first.get());
  EXPECT_EQ(first->currentFrame(), 4);
  EXPECT_EQ(first->position, (Point{50, 50}));

  room.gotoAndStop(3);
  EXPECT_FALSE(first);
  EXPECT_EQ(room.child("dial").currentFrame(), 1);
  EXPECT_EQ(room.child("dial").position, (Point{7, 0}));
}

TEST_F(ClipTest, NewChildrenTakeTheirPlacedDepthWhateverCodeHasRaisedOrAdded) {
  Clip& room = start(LibraryBuilder()
                         .clip("Part")
                         .clip("Room", 2, {{"Part", "raised"}, {"Part", "late", {}, 2}, {"Part", "frame"}})
                         .still());
  room.addChild(room.module().make("Part"));
  room.bringToTop(room.child("raised"));
  room.gotoAndStop(2);
  // Before the move the order is "frame", the unnamed part, "raised". The late one is placed ahead
  // of "frame" and so goes in below it, although "raised" has left its place at the bottom.
  EXPECT_EQ(namesIn(room), (Notes{"late", "frame", "", "raised"}));
}

TEST_F(ClipTest, PlaysAtItsModulesRateAndWrapsUntilAnActionStopsIt) {
  noteActionsOf({"Fan"});
  Clip& fan = start(LibraryBuilder().clip("Fan", 3));
  // One microsecond short of the fourth step: the first frame and three steps give 1, 2, 3 and,
  // after the wrap, 1.
  stage.advance(4 * kFrame - 1us);
  EXPECT_EQ(takeNotes(), (Notes{"Fan:1", "Fan:2", "Fan:3", "Fan:1"}));

  actions[{"Fan", 3}] = [](Clip& clip) { clip.stop(); };
  fan.gotoAndPlay(3);
  stage.advance(1s);
  EXPECT_EQ(takeNotes(), Notes{"Fan:3"});
  EXPECT_EQ(stage.idleFor(), std::nullopt);

  // The clip already stands on frame 3, so the action that would stop it does not run again and it
  // plays on to frame 1.
  fan.gotoAndPlay(3);
  EXPECT_EQ(takeNotes(), Notes{});
  stage.advance(kFrame);
  EXPECT_EQ(takeNotes(), Notes{"Fan:1"});
}

TEST_F(ClipTest, AClipThatAnEarlierActionMadeOrMovedShowsThatFrameFirst) {
  // Both fans play by themselves. In the step that takes the room to frame 2 neither may move on
  // as well: the old one must show 5, not 6, and the new one 1, not 2.
  actions[{"Room", 2}] = [](Clip& room) { room.child("old").gotoAndPlay(5); };
  Clip& room = start(LibraryBuilder().clip("Fan", 9).clip("Room", 9, {{"Fan", "old"}, {"Fan", "new", {}, 2}}));
  stage.advance(kFrame);
  EXPECT_EQ(room.child("old").currentFrame(), 5);
  EXPECT_EQ(room.child("new").currentFrame(), 1);
}

TEST_F(ClipTest, LabelsCarryOnAndMovesStayInRange) {
  Clip& book = start(LibraryBuilder().clip("Book", 5, {}, {{2, "open"}, {5, "end"}}).still());
  // Moves are held within 1 to 5: back from 1 stays on 1, and 99 ends on 5. An unknown label
  // leaves the clip where it is, and frame 3 still goes by "open", set on 2.
  book.prevFrame();
  EXPECT_EQ(book.currentFrame(), 1);
  EXPECT_EQ(book.currentLabel(), "");
  book.gotoAndStop("open");
  book.nextFrame();
  book.gotoAndStop("no such label");
  EXPECT_EQ(book.currentFrame(), 3);
  EXPECT_EQ(book.currentLabel(), "open");
  book.gotoAndStop(99);
  EXPECT_EQ(book.currentLabel(), "end");
}

TEST_F(ClipTest, AClipThatDiscardsItselfStillGetsItsDelaysButNoFrames) {
  std::weak_ptr<Node> lifetime;
  actions[{"Door", 2}] = [&](Clip& door) {
    lifetime = door.weak_from_this();
    door.after(1s, [&] {
      door.gotoAndStop(3);
      notes.push_back(door.child("knob").name());
    });
    // This takes the door off the display from inside its own action. The play() after it has no
    // effect, or there would be a "Door:3" among the notes.
    door.parent()->gotoAndStop(3);
    door.play();
  };
  Clip& room = startRoom();
  room.gotoAndStop(2);
  room.child("door").play();
  takeNotes();

  stage.advance(2s);
  // The pending delay has kept the door and its knob alive; once it has run, nothing holds them.
  EXPECT_EQ(notes, (Notes{"Door:2", "Room:3", "knob"}));
  EXPECT_TRUE(lifetime.expired());
}

TEST_F(ClipTest, TheTargetOfATweenLivesUntilItsEndHasBeenReported) {
  Clip& room = startRoom();
  room.gotoAndStop(2);
  const std::weak_ptr<Node> door = room.child("door").weak_from_this();
  room.tween(room.child("door"), {1s, {{5, 5}}}, [&] { notes.push_back(door.expired() ? "gone" : "alive"); });
  // Removes the door at the start of its tween, which then is all that keeps it alive. It must
  // still be there in the end callback and be gone after it.
  room.gotoAndStop(3);
  takeNotes();

  stage.advance(500ms);
  stage.advance(500ms);
  EXPECT_EQ(notes, Notes{"alive"});
  EXPECT_TRUE(door.expired());
}

TEST_F(ClipTest, AddedAndRemovedAreNoticedOnceEvenIfTheHandlerRemovesAgain) {
  Clip& room = startRoom();
  noteActionsOf({});
  const auto door = room.module().make("Door");
  door->listen(Event::added, "note", noting("door added"));
  door->child("knob").listen(Event::added, "note", noting("knob added"));
  door->child("knob").listen(Event::removed, "note", [&] {
    notes.push_back("knob removed");
    // The limit ends the recursion if removal were reported again and again, so that the test
    // would fail instead of overflowing the stack.
    if (notes.size() < 9) room.removeChild(*door);
  });
  door->listen(Event::removed, "note", [&] {
    notes.push_back("door removed");
    if (notes.size() < 9) room.removeChild(*door);
  });

  room.addChild(door);
  room.removeChild(*door);
  EXPECT_EQ(notes, (Notes{"door added", "knob added", "door removed", "knob removed"}));
  EXPECT_EQ(namesIn(room), Notes{});
}

TEST_F(ClipTest, ANodeIsAddedOnlyOnce) {
  Clip& room = startRoom();
  const auto lamp = room.module().make("Lamp");
  room.addChild(lamp);
  EXPECT_THROW(room.addChild(lamp), ContentError);
  room.removeChild(*lamp);
  // Removal is final: a node that has been taken off cannot be put back either.
  EXPECT_THROW(room.addChild(lamp), ContentError);
}

TEST_F(ClipTest, HiddenChildrenCountInTheBoundsButAreNotDrawn) {
  LibraryBuilder builder;
  builder.picture("Tile", {0, 0, 10, 10}).clip("Board", 1, {{"Tile"}, {"Tile", "", {30, 0}}, {"Tile", "", {0, 20}}});
  builder.latest().placements[1].hidden = true;
  builder.latest().placements[2].crop = Rect{0, 0, 100, 25};
  Clip& board = start(builder);
  board.position = {100, 100};
  board.scale = 2;
  board.alpha = 0.5;

  // The hidden tile reaches to x = 40 and the crop cuts the third tile off at y = 25, so 40 by 25
  // at scale 2 gives 80 by 50.
  EXPECT_EQ(board.stageBounds(), (Rect{100, 100, 80, 50}));
  const DisplayList list = stage.displayList();
  ASSERT_EQ(list.size(), 2);
  // The hidden tile is skipped, so entry 1 is the third tile: 100 + 2 * 20 = 140. Its crop is in
  // the board's coordinates and scales along, from 100 by 25 to 200 by 50.
  EXPECT_EQ(list[1].matrix, (Matrix{2, 0, 0, 2, 100, 140}));
  EXPECT_EQ(list[1].crop, (Rect{100, 100, 200, 50}));
  EXPECT_EQ(list[1].alpha, 0.5);
}

}  // namespace
}  // namespace quillmoor
