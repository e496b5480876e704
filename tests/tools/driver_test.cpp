/*
 * Tests how text commands act on a stage: how a path picks its target, where a press lands, what a
 * failed command leaves behind, what the state reports and how a script runs. Each test starts its
 * own driver on a small room, which is written to a temporary folder as the shell module.
 * Listeners on the display collect the names of the things pressed, released and left in `heard`,
 * in the order of the events.
 */
#include "drive/driver.h"

#include <gmock/gmock.h>

#include "drive/targets.h"
#include "host/module_file.h"
#include "support/folders.h"
#include "support/library_builder.h"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Two lids leave only a slit of `chest` free, and nothing of `buried`. The topmost Box is a miniature.
Library room() {
  LibraryBuilder builder;
  // Later children lie on top. The chest spans x 100 to 400 and the lids cover 100 to 250 and 253
  // to 403, which leaves a slit 3 wide. The buried knob, at x 300 to 320, is wholly under the
  // second lid.
  builder.box("Knob", 20, 20)
      .clip("Box", 1, {{"Knob", "knob"}})
      .box("Chest", 300, 200)
      .box("Lid", 150, 200)
      .button("Button", 40, 40)
      .text("Caption", {0, 0, 100, 20}, "two words")
      .picture("Wall", kStageRect, "red")
      .clip("Film", 48, {}, {{1, "begin"}, {25, "middle"}})
      .clip("Room", 1,
            {{"Wall"},
             {"Chest", "chest", {100, 100}},
             {"Knob", "buried", {300, 150}},
             {"Lid", "", {100, 100}},
             {"Lid", "", {253, 100}},
             {"Box", "lower", {500, 100}},
             {"Box", "upper", {600, 100}},
             {"Button", "button", {500, 300}},
             {"Caption", "caption"},
             {"Film", "film"},
             {"Box", "hidden", {700, 100}},
             {"Box", "tiny", {700, 200}}});
  // The indices below count the room's children from 0, so 10 is `hidden` and 11 is `tiny`. The
  // test of the state uses the same numbering, and a child inserted earlier would shift both.
  auto& placements = builder.latest().placements;
  placements[10].hidden = true;
  placements[11].miniature = true;
  return builder.build();
}

class DriverTest : public ::testing::Test {
 protected:
  DriverTest() {
    for (const auto& [event, verb] : {std::pair{Event::down, "down "}, {Event::up, "up "}, {Event::out, "out "}}) {
      stage.display().listen(event, "note", [this, verb](Node& target) { heard.push_back(verb + target.name()); });
    }
  }

  DriverOptions publish() {
    writeModuleFile(room(), folder.path() / "Shell.qmod");
    return {.publish = folder.path()};
  }

  bool succeeds(const std::string& command) { return driver.run(command)["ok"]; }

  // The order of these members matters: publish() writes into the folder while the driver is being
  // constructed, and the stage belongs to the driver's app.
  TemporaryFolder folder;
  Driver driver{publish()};
  Stage& stage = driver.app().stage();
  std::vector<std::string> heard;
};

TEST_F(DriverTest, APathFindsTheTopmostVisibleRealThing) {
  // Both `hidden` and `tiny` are boxes placed after `upper`, yet they are passed over. A step of a
  // path can be a symbol's name or a child's own name.
  EXPECT_EQ(findNode(stage.display(), "Box")->name(), "upper");
  EXPECT_EQ(findNode(stage.display(), "knob")->parent()->name(), "upper");
  EXPECT_EQ(findNode(stage.display(), "Room.lower.Knob")->parent()->name(), "lower");
  for (const char* path : {"hidden", "tiny", "Box_miniature.knob", "chest.knob", "Room.", "@999"}) {
    EXPECT_EQ(findNode(stage.display(), path), nullptr) << path;
  }
}

TEST_F(DriverTest, PressesTheMiddleOrElseTheNearestPartThatAFingerCanReach) {
  ASSERT_TRUE(succeeds("tap button 2"));
  // The button starts at (500, 300) and is 40 wide and high, so nothing covers its middle.
  EXPECT_EQ(stage.pointer().position(), (Point{520, 320}));
  EXPECT_EQ(std::ranges::count(heard, "up button"), 2);

  // The chest now spans x 40 to 340. Its middle, at 190, is under the first lid, so the press has
  // to land on a free part elsewhere.
  findNode(stage.display(), "Lid")->parent()->child("chest").position.x = 40;
  heard.clear();
  ASSERT_TRUE(succeeds("drag chest lower"));
  // The release goes to the knob inside `lower`, since that is what lies under the pointer at the
  // end, and the chest is left before it.
  EXPECT_THAT(heard, ElementsAre("down chest", "out chest", "up knob", "out knob"));
  EXPECT_EQ(stage.pointer().position(), (Point{510, 110}));

  // From x 102.5 to 402.5 the lids cover all of the chest but the slit, and its middle, (252.5,
  // 200), falls inside that.
  findNode(stage.display(), "Lid")->parent()->child("chest").position.x = 102.5;
  ASSERT_TRUE(succeeds("down chest"));
  EXPECT_TRUE((Rect{250, 190, 3, 20}).contains(stage.pointer().position()));
}

TEST_F(DriverTest, AFailedCommandChangesNothing) {
  // Several of these begin well and go wrong later, such as a drag with an unknown end or a press
  // with a word too many, so a command must be checked whole before anything is pressed.
  for (const char* command : {"tap buried",
                              "tap Box_miniature",
                              "tap hidden",
                              "tap",
                              "tap button 0",
                              "tap 1,nan",
                              "drag button nowhere",
                              "down button now",
                              "wait -1",
                              "wait soon",
                              "jump",
                              "shot /no/such/folder.png",
                              "expect flag won",
                              "expect label film middle",
                              "expect frame film 2",
                              "expect text caption two",
                              "expect text film x",
                              "expect shown hidden",
                              "expect gone film",
                              "expect colour film"}) {
    const auto answer = driver.run(command);
    EXPECT_EQ(answer["ok"], false) << command;
    EXPECT_NE(answer.value("error", ""), "") << command;
  }
  // No event and no passing of time shows that none of the commands was carried out in part.
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(stage.now(), Time{});
}

TEST_F(DriverTest, TheStateShowsButtonsAndMiniaturesAsPlainThings) {
  ASSERT_TRUE(succeeds("down button"));
  const auto state = driver.run("state");
  const auto& children = state["tree"]["children"][0]["children"];
  // The button is built from three frames, but the state gives it as a single one, even while it
  // is held down.
  EXPECT_EQ(children[7]["frame"], 1);
  EXPECT_EQ(children[7]["frames"], 1);
  EXPECT_EQ(children[7]["bounds"], Driver::Answer({500, 300, 40, 40}));
  EXPECT_EQ(children[8]["text"], "two words");
  EXPECT_EQ(children[10]["visible"], false);
  EXPECT_EQ(children[11]["symbol"], "Box_miniature");
  EXPECT_TRUE(children[11]["children"].empty());
  // An id read from the state works as a target for a later command.
  EXPECT_TRUE(succeeds("up @" + children[7]["id"].dump()));

  EXPECT_THAT(state["log"].dump(), HasSubstr("settings.json"));
  // The state hands over each log line once, so the second call finds none.
  EXPECT_TRUE(driver.run("state")["log"].empty());
}

TEST_F(DriverTest, AScriptStopsAtItsFirstFailureAndNamesTheLine) {
  const auto shot = folder.path() / "a shot.png";
  const auto script = folder.write("script.txt",
                                   "# a comment\n\nwait 1000\nexpect frame film 25\r\n"
                                   "expect label film middle\nexpect text caption two words\n"
                                   "expect shown film\nexpect gone hidden\nshot " +
                                       shot.string() + "\ntap buried\nwait 1000\n");
  EXPECT_THAT([&] { driver.runScript(script); },
              ThrowsMessage<std::runtime_error>(HasSubstr("script.txt:10: tap buried")));
  // The wait after the failed line did not run, or this would be 2 s.
  EXPECT_EQ(stage.now(), 1s);
  EXPECT_TRUE(std::filesystem::exists(shot));
  // The last pixel is in the bottom right corner, where only the red wall lies.
  EXPECT_EQ(driver.painter().pixels().back(), 0xFFFF0000);
}

}  // namespace
}  // namespace quillmoor
