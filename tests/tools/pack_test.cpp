/*
 * Compiles small XML modules and checks the Library that comes out, down to the frames, poses and
 * bounds of single placements. Each test passes its source through compile(), which wraps it in a
 * module and writes that to a temporary folder. drawingOn() and thingsOn() then read what Root has
 * on one frame: the first gathers the SVG of its pictures, the second names whatever has a
 * timeline. The last test expects compile() to throw instead.
 */
#include <gmock/gmock.h>

#include "pack/compiler.h"
#include "support/folders.h"

namespace quillmoor {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The source starts on line 2 of module.xml, and must define the symbol Root.
Library compile(const std::string& source) {
  const TemporaryFolder folder;
  folder.write("module.xml", "<module root='Root'>\n" + source + "</module>");
  return pack::compile(folder.path());
}

// Joins the SVG of the pictures on that frame in placement order. Symbols without a picture add
// nothing, so a test can look for a colour or an id without knowing which placement carries it.
std::string drawingOn(const Library& library, int frame) {
  std::string svg;
  for (const Placement& placement : library.find("Root")->placements) {
    const auto& picture = library.symbols[placement.symbol].picture;
    if (placement.spans(frame) && picture) svg += picture->source;
  }
  return svg;
}

// Keeps the order of the placements, which ElementsAre checks too. A miniature is listed under its
// symbol's name, a real thing under the name of its placement.
std::vector<std::string> thingsOn(const Library& library, int frame) {
  std::vector<std::string> things;
  for (const Placement& placement : library.find("Root")->placements) {
    const Symbol& symbol = library.symbols[placement.symbol];
    if (!placement.spans(frame) || !symbol.hasTimeline()) continue;
    things.push_back(placement.miniature ? symbol.name + " in miniature" : placement.name);
  }
  return things;
}

TEST(Pack, WorksOutTemplatesAndKeepsOnlyTheDefinitionsInUse) {
  const Library library = compile(R"svg(
    <define oak="#804020"/>
    <defs><circle id="used" r="1"/><circle id="unused" r="2"/></defs>
    <template id="plank" width="?" wood="{oak*.5}"><rect width="{width*2+1}" height="4" fill="{wood}"/><content/></template>
    <clip id="Root">
      <repeat each="3 5" dy="10"><plank width="{it}"><if test="{i==2}"><use href="#used" x="5" y="2"/></if></plank></repeat>
    </clip>)svg");
  // The repeat gives widths 3 and 5, and the second plank is 5*2+1 = 11 wide. Halving each channel
  // of #804020 gives #402010. Only the second plank passes i==2 and draws the circle.
  EXPECT_THAT(drawingOn(library, 1), AllOf(HasSubstr(R"(width="11")"), HasSubstr("#402010"), HasSubstr(R"(id="used")"),
                                           Not(HasSubstr("unused"))));
  // The second plank lies 10 lower and is 4 high, so the two reach down to 14. The circle, at 5,12
  // with radius 1, stays inside.
  EXPECT_EQ(library.symbols.front().picture->bounds, (Rect{0, 0, 11, 14}));
}

TEST(Pack, TurnsTextIntoOutlinesThatKeepItsSizeAndAnchor) {
  const Library library = compile(R"(
    <clip id="Root"><g font-size="40" text-anchor="middle"><text x="100" y="50">HOH</text></g></clip>)");
  EXPECT_THAT(drawingOn(library, 1), Not(HasSubstr("<text")));
  // The anchor is the middle of the text, so the ink is centred on x = 100. H and O have no
  // descenders, so the ink ends near the baseline at y = 50.
  const Rect ink = library.symbols.front().picture->bounds;
  EXPECT_NEAR(ink.centre().x, 100, 1);
  EXPECT_NEAR(ink.bottom(), 50, 1);
  EXPECT_NEAR(ink.height, 29, 2);
}

TEST(Pack, MovesNestAndHoldTheirEndPose) {
  const Library library = compile(R"(
    <clip id="Root" length="9">
      <g at="100 0" scale="2"><move over="2-3" by="10 0" ease="linear"><arrive over="6-7" by="0 5" alpha="0">
        <clip name="lid" frames="1-8"/>
      </arrive></move></g>
    </clip>)");
  const Placement& lid = library.find("Root")->placements.front();
  EXPECT_EQ(lid.last, 8);
  // The group's scale doubles both offsets. An arrival starts away from its place, so until frame
  // 6 the lid is 5*2 = 10 too low and has alpha 0.
  EXPECT_EQ(lid.poseAt(1), (Pose{{2, 0, 0, 2, 100, 10}, 0}));
  // Frame 2 is the first of the move's two frames, so half of 10*2 = 20 is done: 100 + 10.
  EXPECT_EQ(lid.poseAt(2).matrix.origin(), (Point{110, 10}));
  // After both moves have ended the lid keeps their result up to its last frame: x = 100 + 20, y
  // back at 0 and alpha 1.
  EXPECT_EQ(lid.poseAt(8), (Pose{{2, 0, 0, 2, 120, 0}, 1}));
}

TEST(Pack, ACloseUpIsACameraOnItsRoomWhereOnlyItsOwnThingsAreReal) {
  const Library library = compile(R"(
    <clip id="Lock"><area rect="0 0 10 10"/></clip><clip id="Coin"><area rect="0 0 10 10"/></clip>
    <clip id="Root" length="6">
      <scenes window="0 0 700 480">
        <series prefix="main" first="1"/><series prefix="zoom" first="4"><button name="downbtn"/></series>
      </scenes>
    </clip>
    <scene label="main1">
      <circle at="20 20" r="5" fill="coral"/>
      <place symbol="Coin" name="coin" at="340 230"/><place symbol="Coin" name="distant" at="0 0"/>
      <closeup label="zoom2" spot="300 200 100 80" camera="350 240 4">
        <place symbol="Lock" name="lock" at="360 240"/>
        <near><circle at="355 255" r="5" fill="navy"/></near><far><circle at="355 255" r="5" fill="fuchsia"/></far>
        <closeup label="zoom3" spot="350 240 20 20"/>
      </closeup>
    </scene>)");
  // The zoom series starts at frame 4 with zoom1, so zoom2 is on frame 5 and zoom3 on frame 6.
  EXPECT_EQ(library.find("Root")->frameOf("zoom2"), 5);
  EXPECT_THAT(thingsOn(library, 1), ElementsAre("zoom2", "coin", "distant", "Lock in miniature"));
  // At scale 4 the camera sees 175 by 120 units around 350,240. The coin at 340,230 falls inside
  // and becomes a miniature, while the distant one at 0,0 is left out, as is the coral circle.
  EXPECT_THAT(thingsOn(library, 5), ElementsAre("zoom3", "Coin in miniature", "lock", "downbtn"));
  // The camera's centre lands on the window's centre, 350,240. The lock is 10 to the right of it,
  // so it comes to 350 + 10*4 = 390.
  EXPECT_EQ(library.find("Root")->placed("lock", 5)->poses.front().matrix, (Matrix{4, 0, 0, 4, 390, 240}));
  EXPECT_THAT(drawingOn(library, 5), AllOf(HasSubstr("navy"), Not(HasSubstr("fuchsia")), Not(HasSubstr("coral"))));
  // The far drawing stands in wherever the close-up is seen from another scene: from the room on
  // frame 1 and from the closer view on frame 6.
  for (const int frame : {1, 6})
    EXPECT_THAT(drawingOn(library, frame), AllOf(HasSubstr("fuchsia"), Not(HasSubstr("navy"))));
}

TEST(Pack, SceneryKeepsItsThingsCropsAndAComparisonCanSwitchAnAttributeOff) {
  const Library library = compile(R"(
    <clip id="Root"><scenery of="main1"/></clip>
    <scene label="main1">
      <clip hidden="{1>2}"><crop rect="0 0 10 10"><rect width="50" height="50"/></crop></clip>
    </scene>)");
  // 1>2 is false, so the clip is not hidden, and the crop cuts the 50 by 50 square down to 10 by
  // 10.
  EXPECT_EQ(library.symbols[library.find("Root")->placements.front().symbol].picture->bounds, (Rect{0, 0, 10, 10}));
}

TEST(Pack, ABrokenSourceIsAnErrorWithItsFileAndLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"<use href='#nothing'/>", "'nothing'"},
      {"<place symbol='Nothing'/>", "'Nothing'"},
      {"<place symbol='Root' name='self'/>", "contains itself"},
      {"<rect fill='url(#nothing)'/>", "'nothing'"},
      {"<rect fill='var(--oak)'/>", "var()"},
      {"<rect width='calc(1px)'/>", "calc()"},
      {"<rect fill='#12345'/>", "colour"},
      {"<rect filter='url(#blur)'/>", "filter"},
      {"<pattern/>", "pattern"},
      {"<feDropShadow/>", "feDropShadow"},
      {"<rect width='{oak+1}'/>", "'oak'"},
      {"<rect frames='2'/>", "1 frames"},
      {"<clip name='a'/><clip name='a'/>", "second 'a'"},
      {"<clip nmae='a'/>", "'nmae'"},
      {"<rect>", "mismatch"},
  };
  for (const auto& [source, reason] : cases) {
    EXPECT_THAT([&] { compile("<clip id='Root'>" + source + "</clip>"); },
                testing::ThrowsMessage<ContentError>(AllOf(HasSubstr("module.xml:2:"), HasSubstr(reason))))
        << source;
  }
}

}  // namespace
}  // namespace quillmoor
