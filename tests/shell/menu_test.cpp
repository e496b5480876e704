/*
 * Drives the menu as a player would, by taps on a stage whose clock moves only when a test
 * advances it, and reads the result from the page label, the position of the icon holder and the
 * log. The fixture combines a test with a ShellRig, so files can still be replaced between the
 * start and the moment the menu reads them. The tests go from the opening animation through the
 * paged icons to loading, playing and quitting a level. Small level modules built here stand for
 * the real ones.
 */
#include <set>

#include "host/module_file.h"
#include "shell_fixture.h"
#include "support/folders.h"
#include "support/library_builder.h"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Frame 2 has no label of its own and so counts as "start", the label before it.
const std::map<int, std::string> kScreens{{1, "start"}, {3, "inst"}, {4, "help"},
                                          {5, "main1"}, {6, "cong"}, {7, "end"}};

// The screens are labels on the level's own timeline.
Library selfContainedLevel() {
  return LibraryBuilder().sound("soundBg").clip("Level", 7, {}, kScreens).still().build();
}

// Here an inner gameMc has the screens too, so two timelines can be moved independently.
Library controllerLevel() {
  LibraryBuilder builder;
  builder.clip("GameMc", 7, {}, kScreens).still();
  return builder.clip("Level", 7, {{"GameMc", "gameMc"}}, kScreens).still().build();
}

class MenuTest : public testing::Test, public ShellRig {
 protected:
  // The default wait of start() outlasts the two-second opening animation, so continue_btn is on
  // display when it is pressed.
  void openLevelMenu(int levels) {
    listLevels(levels);
    start();
    press("continue_btn");
  }

  void press(const Node& node, Time wait = 50ms) {
    tap(node);
    stage.advance(wait);
  }
  void press(std::string_view name, Time wait = 50ms) { press(clip(name), wait); }

  std::string page() const { return clip("Menu").currentLabel(); }
  Clip& holder() const { return clip("PanelMc").child("Cont"); }
  // Numbers count from 1 over the whole list, not per page: icon(9) is the first one on the second
  // page. An icon that does not exist makes at() throw.
  Clip& icon(int number) const { return dynamic_cast<Clip&>(*holder().children().at(number - 1)); }

  std::vector<std::string> dimmedArrows() const {
    std::vector<std::string> names;
    for (const Clip* arrow : {&clip("left_btn"), &clip("right_btn")}) {
      // An arrow takes input if a hit test at its centre finds the arrow itself. The look must
      // agree with that: alpha 1 if it does, 0.3 if not.
      const bool takesInput = stage.display().hitAt(arrow->stageBounds().centre()) == arrow;
      EXPECT_EQ(arrow->alpha, takesInput ? 1 : 0.3);
      if (!takesInput) names.push_back(arrow->name());
    }
    return names;
  }
};

TEST_F(MenuTest, PlaysItsAnimationAndThenRestsOnTheStartPage) {
  // The animation has 120 frames at 60 per second, which is 2 s: after 1.9 s it is near frame 115,
  // and 0.2 s later it is over.
  start(1900ms);
  EXPECT_EQ(page(), "");
  EXPECT_GT(clip("LoaderMc").currentFrame(), 110);
  stage.advance(200ms);
  EXPECT_EQ(page(), "start");
  EXPECT_EQ(stage.idleFor(), std::nullopt);
}

TEST(Menu, StaysOnItsOpeningPageWithoutAProductList) {
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "No such file"},
      {"", "empty"},
      {"no XML", "syntax error"},
      {"<Product><Level>", "no element found"},
      {R"(<Product><Level><Layer Title="1"/></Level></Product><Product/>)", "junk after document element"}};
  for (const auto& [text, reason] : cases) {
    ShellRig rig;
    // No text means that there is no file, which must be told apart from a file that is empty.
    text ? rig.host.files.add("Product.xml", *text) : rig.host.files.remove("Product.xml");
    rig.start();
    // Even after the full wait the animation has not moved: without a list it does not begin.
    EXPECT_EQ(rig.clip("LoaderMc").currentFrame(), 1);
    EXPECT_THAT(rig.linesWith("Product.xml"), ElementsAre(HasSubstr(reason)));
  }
}

TEST_F(MenuTest, LaysOutIconsWithTitlesAndStretchedThumbnails) {
  openLevelMenu(9);
  // Columns are 140 apart and rows 180, four icons to a row and eight to a page. The ninth opens
  // the next page, one stage width further: 125 + 800 = 925.
  const std::map<int, Point> places{{1, {125, 90}}, {4, {545, 90}}, {5, {125, 270}}, {8, {545, 270}}, {9, {925, 90}}};
  for (const auto& [number, place] : places) {
    EXPECT_EQ(icon(number).position, place);
    EXPECT_EQ(icon(number).child<TextField>("title_txt").text(), "Level " + std::to_string(number));
    // The picture is 30 by 10, so these bounds show that it is stretched to the backing's size
    // without keeping its proportions.
    EXPECT_EQ(icon(number).child("Mc").bounds(), (Rect{0, 0, 110, 100}));
  }
  // left_btn leads to the next page and right_btn to the previous one, so on the first page
  // right_btn is the dimmed one.
  EXPECT_THAT(dimmedArrows(), ElementsAre("right_btn"));
}

TEST_F(MenuTest, DimsBothArrowsOnASinglePage) {
  openLevelMenu(8);
  EXPECT_THAT(dimmedArrows(), SizeIs(2));
}

TEST_F(MenuTest, OffersOnlyTheWayHomeForAnEmptyList) {
  openLevelMenu(0);
  EXPECT_THAT(holder().children(), IsEmpty());
  EXPECT_THAT(dimmedArrows(), SizeIs(2));
  press("home_btn");
  EXPECT_EQ(page(), "start");
}

TEST_F(MenuTest, AnIconWorksWithoutItsThumbnail) {
  start();
  // The thumbnails are read when the menu page opens, so a change made after start() still counts.
  host.files.remove("2.png");
  host.files.add("3.png", "no picture");
  host.files.addModule("2.qmod", selfContainedLevel());
  press("continue_btn");
  EXPECT_THAT(linesWith(".png"), ElementsAre(HasSubstr("\"2.png\": No such file"), HasSubstr("\"3.png\": ")));
  EXPECT_THAT(icon(2).child("Mc").children(), IsEmpty());
  press(icon(2));
  EXPECT_EQ(page(), "game");
}

TEST_F(MenuTest, TakesOnlyThePreviousPageArrowDuringASlide) {
  openLevelMenu(17);
  // The four waits add up to 800 ms, by which time the first slide is over. The second left_btn,
  // home_btn and the icon come while it runs and must be ignored; otherwise the holder would be
  // heading for -1600 or the page would have changed.
  press("left_btn");
  press("left_btn");
  press("home_btn", 500ms);
  press(icon(10), 200ms);
  ASSERT_EQ(page(), "menu");
  EXPECT_EQ(holder().position.x, -800);
  EXPECT_THAT(dimmedArrows(), IsEmpty());

  // Now the slide to the third page is interrupted by the way back. home_btn comes 1000 ms after
  // this slide began but only 600 ms after its replacement did, so it must still be ignored.
  press("left_btn", 400ms);
  EXPECT_THAT(dimmedArrows(), ElementsAre("left_btn"));
  press("right_btn", 600ms);
  press("home_btn", 200ms);
  ASSERT_EQ(page(), "menu") << "the slide that was replaced is over, but the new one is not";
  EXPECT_EQ(holder().position.x, -800);

  press("home_btn");
  press("continue_btn");
  EXPECT_EQ(holder().position.x, 0);
}

TEST_F(MenuTest, LoadsALevelOnPointerDownAndShowsTheProgress) {
  // Three times 512 KiB, so that the progress is seen in thirds: frames 1, 34, 67 and 100 of the
  // hundred.
  host.files.addModule("1.qmod", selfContainedLevel(), 3 * 512 * 1024);
  openLevelMenu(1);
  // The pointer is never released: pressing down must be enough.
  stage.pointer().down(icon(1).stageBounds().centre());
  std::set<int> shown;
  for (int step = 0; step < 100 && page() == "init"; ++step, stage.advance(1ms)) {
    shown.insert(clip("loader_mc").currentFrame());
  }
  EXPECT_THAT(shown, ElementsAre(1, 34, 67, 100));
  EXPECT_EQ(page(), "game");
  EXPECT_EQ(clip("Level").parent()->name(), "ContainerMc");
}

TEST_F(MenuTest, ShowsTheHomeButtonAsTheLevelsScreenAsks) {
  host.files.addModule("1.qmod", selfContainedLevel());
  host.files.addModule("2.qmod", controllerLevel());
  openLevelMenu(2);
  const auto framesWithButton = [&](Clip& timeline) {
    std::vector<int> frames;
    // The order ends on 5, "main1", where the button shows. That leaves it ready for the next
    // press, and 7 after 4 checks that it is hidden again.
    for (const int frame : {1, 2, 3, 4, 7, 6, 5}) {
      stage.runTurn([&] { timeline.gotoAndStop(frame); });
      if (clip("homeBtn").visible) frames.push_back(frame);
    }
    return frames;
  };

  press(icon(1));
  // Nothing in this level moves, and the check of its screen must not keep the game awake.
  EXPECT_EQ(stage.idleFor(), std::nullopt);
  EXPECT_THAT(framesWithButton(clip("Level")), ElementsAre(6, 5));
  press("homeBtn");
  press(icon(2));
  EXPECT_THAT(framesWithButton(clip("gameMc")), ElementsAre(4, 6, 5));
  // gameMc still rests on "main1" from the check before, so here the level's own timeline takes
  // the button away only on "help".
  EXPECT_THAT(framesWithButton(clip("Level")), ElementsAre(1, 2, 3, 7, 6, 5));
}

TEST_F(MenuTest, QuittingEndsAllThatTheLevelRunsAndReturnsToItsPage) {
  host.files.addModule("9.qmod", selfContainedLevel());
  openLevelMenu(9);
  press("left_btn", 800ms);
  press(icon(9));
  Clip& level = clip("Level");
  // A sound and a timer without end: were either left running, the checks for silence and idleness
  // below would fail.
  level.module().playSound("soundBg", 1, kForever);
  level.every(1s, [] {});
  level.gotoAndStop("main1");
  stage.advance(20ms);
  const std::size_t modules = stage.modules().size();

  // The second tap comes before any time has passed, while the button is still on display.
  // Quitting twice must not give a second set of icons or another page.
  tap(clip("homeBtn"));
  press("homeBtn");
  EXPECT_EQ(holder().position.x, -800);
  EXPECT_THAT(holder().children(), SizeIs(9));
  EXPECT_THAT(dimmedArrows(), ElementsAre("left_btn"));
  EXPECT_THAT(host.audio.playing(), IsEmpty());
  EXPECT_THAT(stage.modules(), SizeIs(modules - 1));
  EXPECT_EQ(stage.idleFor(), std::nullopt);
}

TEST_F(MenuTest, ReturnsFromALevelThatCannotBeLoaded) {
  const TemporaryFolder folder;
  writeModuleFile(controllerLevel(), folder.path() / "level.qmod");
  const std::string whole = readFile(folder.path() / "level.qmod");
  // Four ways to fail: number 1 has no module file, 2 is empty, 3 is cut in half and 4 is built
  // for a program named "unknown". Number 5 has the same bytes as 3, but whole, and must open
  // after all those failures.
  host.files.add("2.qmod", "");
  host.files.add("3.qmod", whole.substr(0, whole.size() / 2));
  host.files.addModule("4.qmod", LibraryBuilder().clip("Level").build("unknown"));
  host.files.add("5.qmod", whole);
  openLevelMenu(5);

  for (int number = 1; number <= 4; ++number) {
    press(icon(number));
    ASSERT_EQ(page(), "menu");
    EXPECT_THAT(linesWith(std::to_string(number) + ".qmod\": "), SizeIs(1));
  }
  press(icon(5));
  EXPECT_EQ(page(), "game");
}

}  // namespace
}  // namespace quillmoor
