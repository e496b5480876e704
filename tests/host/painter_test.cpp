/*
 * Paints display lists into memory and checks single pixels, the area reported as repainted, and
 * the match between partial and whole repaints. Painter is tested from the outside, while
 * rasterise and RasterCache, which draw pictures and keep the results, are also tested on their
 * own. Most pictures are plain rectangles, so the colour at a point follows from arithmetic.
 * Hostile or absurd pictures must not stop the rest of a list from being painted.
 */
#include "host/painter.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "host/raster_cache.h"
#include "host/rasteriser.h"
#include "support/folders.h"
#include "support/library_builder.h"

namespace quillmoor {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

DrawItem item(std::shared_ptr<const Picture> picture, Matrix matrix = {}) {
  // The crop covers the whole stage, so an item is cut only where a test sets a crop of its own.
  return {.picture = std::move(picture), .matrix = matrix, .crop = kStageRect};
}

std::uint32_t colourAt(const Painter& painter, int x, int y) {
  // Pixels lie row by row, and the mask drops the top byte, which is no part of the colour.
  return painter.pixels()[y * painter.width() + x] & 0xFFFFFF;
}

// In any one channel of any one pixel.
int largestDifference(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
  int largest = 0;
  // Each std::mismatch jumps to the next pair that differs, and the step moves past it. Only the
  // end of a is checked, so b must be at least as long.
  for (auto i = a.begin(), j = b.begin(); std::tie(i, j) = std::mismatch(i, a.end(), j), i != a.end(); ++i, ++j) {
    for (int shift = 0; shift < 32; shift += 8) {
      largest =
          std::max(largest, std::abs(static_cast<int>(*i >> shift & 0xFF) - static_cast<int>(*j >> shift & 0xFF)));
    }
  }
  return largest;
}

std::shared_ptr<const Picture> sunset() {
  // A slanted gradient under half-transparent shapes changes from pixel to pixel, so a misplaced
  // or twice-painted area shows.
  return svgPicture(
      "<linearGradient id='sky' x2='0.3' y2='1'><stop stop-color='navy'/><stop offset='1' stop-color='orange'/>"
      "</linearGradient><rect width='800' height='480' fill='url(#sky)'/>"
      "<g opacity='0.6'><circle cx='400' cy='240' r='200' fill='gold'/><path d='M0 0L800 470' stroke='red'/></g>",
      kStageRect);
}

TEST(PainterTest, FitsTheViewBetweenBlackBarsAndCrops) {
  // The stage is painted at half size, 400 wide, which leaves bars of 50. The crop from 100 to 200
  // therefore covers the pixels 50 + 50 = 100 to 149.
  Painter painter(500, 240);
  DrawItem cropped = item(plainPicture({0, 0, 400, 400}, "blue"));
  cropped.crop = {100, 100, 100, 100};
  const DisplayList list{item(plainPicture({-500, -500, 2000, 2000}, "red")), cropped};
  painter.paint(list, kStageRect);

  const std::map<int, std::uint32_t> row{{49, kBlack}, {50, kRed},  {99, kRed},  {100, kBlue},
                                         {149, kBlue}, {150, kRed}, {449, kRed}, {450, kBlack}};
  for (const auto& [x, colour] : row) EXPECT_EQ(colourAt(painter, x, 75), colour) << x;

  // The scale is again a half, but now 300 - 240 = 60 rows are left over, 30 above and 30 below.
  painter.resize(400, 300);
  painter.paint(list, kStageRect);
  EXPECT_EQ(colourAt(painter, 0, 29), kBlack);
  EXPECT_EQ(colourAt(painter, 0, 30), kRed);
}

TEST(PainterTest, RepaintsOnlyWhatChanged) {
  Painter painter(800, 480);
  DisplayList list{item(sunset()), item(plainPicture({100, 100, 20, 20}, "red"))};
  EXPECT_EQ(painter.paint(list, kStageRect), kStageRect);
  EXPECT_TRUE(painter.paint(list, kStageRect).empty());

  // The square leaves 100 to 120 and arrives at 130 to 150. Both places need paint, so the changed
  // area spans x 100 to 150, with up to 3 to spare on each side.
  list[1].matrix.tx = 30;
  const Rect both{100, 100, 50, 20};
  const Rect changed = painter.paint(list, kStageRect);
  EXPECT_TRUE(changed.contains(both) && both.grown(3).contains(changed));

  painter.invalidate();
  EXPECT_EQ(painter.paint(list, kStageRect), kStageRect);
}

TEST(PainterTest, PartialRepaintsGiveThePixelsOfAWholeOne) {
  // An odd size gives a scale of 397 / 480, so edges fall between pixels, where a partial repaint
  // is most likely to differ.
  Painter painter(701, 397);
  const auto words = Picture::make(Picture::Format::text, "Quill", {0, 0, 90, 30}, {"Cabin", 24, 0xFFFFFF});
  const auto disc = svgPicture("<circle r='40' fill='teal'/>", {-40, -40, 80, 80});
  DisplayList list{item(sunset()), item(disc), item(disc), item(words), item(plainPicture({0, 0, 99, 70}, "red"))};
  std::mt19937 random(1);
  // Takes the engine's raw output, which the standard fixes, while the library's distributions may
  // differ between platforms. The result stays below most.
  const auto upTo = [&](double most) { return most * static_cast<double>(random() % 1000) / 1000; };
  const std::vector<std::function<void(DrawItem&)>> changes{
      [&](DrawItem& one) {
        one.matrix = Matrix::translation({upTo(840) - 20, upTo(500) - 10});
      },
      [&](DrawItem& one) {
        one.matrix = Matrix::translation({300 + upTo(60), 200}) * Matrix::rotation(upTo(90));
      },
      [&](DrawItem& one) { one.alpha = upTo(1); },
      [&](DrawItem& one) { one.glow = !one.glow; },
      [&](DrawItem& one) {
        one.crop = {upTo(300), upTo(200), 400, 250};
      },
      [&](DrawItem& one) { std::swap(one, list.back()); },
  };
  for (int step = 0; step < 60; ++step) {
    // Goes through the six changes in turn, ten times each. The sunset at index 0 stays put as the
    // background.
    changes[step % changes.size()](list[1 + random() % 4]);
    painter.paint(list, kStageRect);
    // A copy, because the whole repaint below overwrites the painter's pixels.
    const std::vector partial(painter.pixels().begin(), painter.pixels().end());
    painter.invalidate();
    painter.paint(list, kStageRect);
    ASSERT_EQ(largestDifference(partial, painter.pixels()), 0) << "step " << step;
  }
}

TEST(PainterTest, BandsLeaveNoSeams) {
  const Matrix scale = Matrix::scaling(0.77, 0.77);
  const Bitmap whole(wholePixels(scale * kStageRect));
  const Bitmap banded(whole.extent());
  rasterise(*sunset(), scale, whole, whole.extent());
  for (const Rect& band : bandsOf(banded.extent(), 7)) rasterise(*sunset(), scale, banded, band);
  // Two pixels that differ prove that something was drawn; two blank bitmaps would pass the
  // comparison too.
  EXPECT_NE(whole.pixels().front(), whole.pixels()[200 * whole.width() + 300]);
  // Allows for rounding in the blending, but a seam would differ by more.
  EXPECT_LE(largestDifference(whole.pixels(), banded.pixels()), 2);
}

TEST(PainterTest, AGlowIsWhiteAndFadesOutsideItsPicture) {
  Painter painter(800, 480);
  const DrawItem tile = item(plainPicture({100, 100, 50, 50}, "red"));
  DrawItem halo = tile;
  halo.glow = true;
  painter.paint({halo, tile}, kStageRect);
  EXPECT_EQ(colourAt(painter, 100, 125), kRed);
  EXPECT_EQ(colourAt(painter, 99, 125), 0xFFFFFF);
  // Seven pixels out the glow is dim but still there, and twelve pixels out it is gone. The square
  // ends at pixel 149, so 156 is as far from it as 93 is on the other side.
  EXPECT_THAT(colourAt(painter, 93, 125), testing::AllOf(testing::Gt(kBlack), testing::Lt(0x808080U)));
  EXPECT_EQ(colourAt(painter, 93, 125), colourAt(painter, 156, 125));
  EXPECT_EQ(colourAt(painter, 88, 125), kBlack);
}

TEST(PainterTest, AMovingPictureIsStretchedIntoItsTruePlace) {
  Painter painter(800, 480);
  DrawItem tile = item(plainPicture({0, 0, 100, 100}, "red"), Matrix::translation({200, 200}));
  // Painted at rest first, so that there is a finished image for the moving one to be stretched
  // from.
  painter.paint({tile}, kStageRect);
  tile.moving = true;
  // The scaling applies first, about the square's own corner, so the square now covers 200 to 320
  // across and 200 to 250 down.
  tile.matrix = tile.matrix * Matrix::scaling(1.2, 0.5);
  painter.paint({tile}, kStageRect);
  EXPECT_EQ(colourAt(painter, 318, 248), kRed);
  EXPECT_EQ(colourAt(painter, 322, 248), kBlack);
  EXPECT_EQ(colourAt(painter, 318, 252), kBlack);
}

TEST(PainterTest, APictureCannotLoadAFile) {
  const TemporaryFolder folder;
  const std::string outside =
      folder.write("outside.svg",
                   "<svg xmlns='http://www.w3.org/2000/svg' width='99' height='99'><rect id='r' width='99' height='99' "
                   "fill='red'/></svg>");
  // The same file by absolute path, by file address and by relative path, each tried in three
  // elements that could pull it in.
  for (const std::string& address : {outside, "file://" + outside, std::filesystem::relative(outside).string()}) {
    for (const std::string& element :
         {"<image width='99' height='99' href='" + address + "'/>", "<use href='" + address + "#r'/>",
          "<include xmlns='http://www.w3.org/2001/XInclude' href='" + address + "'/>"}) {
      Painter painter(200, 120);
      painter.paint({item(svgPicture(element, kStageRect))}, kStageRect);
      // The painter works at a quarter of the stage's size, where a loaded square would be about
      // 99 / 4 = 24 pixels wide and turn this pixel red.
      EXPECT_EQ(colourAt(painter, 10, 10), kBlack) << element;
    }
  }
}

TEST(PainterTest, AbsurdItemsDoNotKeepTheRestFromBeingPainted) {
  const auto tile = plainPicture({-5, -5, 10, 10}, "red");
  // Scales of zero and beyond overflow, positions that are not numbers, and contents that cannot
  // be parsed or decoded. Some huge values cancel out: bounds at 1e6 times 30, moved by -3e7, land
  // at 0 on the stage.
  const DisplayList absurdities{
      item(tile, Matrix::scaling(0, 0)),
      item(tile, Matrix::scaling(1e5, 1e-4)),
      item(tile, Matrix::scaling(1e12, 1e12)),
      item(tile, Matrix::scaling(1e200, 1e200)),
      item(tile, {1e18, 0, 0, 1e18, -4e18, -4e18}),
      item(tile, Matrix::translation({NAN, INFINITY})),
      item(plainPicture({0, 0, 36'000, 0.5}, "red")),
      item(plainPicture({1e6, 1e6, 99, 99}, "red"), {30, 0, 0, 30, -3e7, -3e7}),
      item(svgPicture("<unclosed", kStageRect)),
      item(Picture::make(Picture::Format::png, "no image", kStageRect)),
      item(Picture::make(Picture::Format::text, "\xFF\xFE", kStageRect, {"", -1e6})),
  };
  for (std::size_t index = 0; index < absurdities.size(); ++index) {
    // A new painter for each item, so that a failure points to one index.
    Painter painter(1000, 600);
    painter.paint({absurdities[index], item(plainPicture({0, 0, 20, 20}, "blue"))}, kStageRect);
    EXPECT_EQ(colourAt(painter, 10, 10), kBlue) << index;
  }
}

TEST(PainterTest, AListThatWouldFillTheMemoryIsCutShort) {
  DisplayList list;
  // Each picture is larger than the last, so no two can share an image. At four bytes a pixel a
  // full stage takes about 1.5 MB, and ten thousand of them about 15 GB.
  for (int i = 0; i < 10'000; ++i) list.push_back(item(plainPicture(kStageRect.grown(i), "red")));
  list.push_back(item(plainPicture(kStageRect, "blue")));
  Painter painter(800, 480);
  painter.paint(list, kStageRect);
  // The blue picture comes last and is left out, while the red ones before it are still painted.
  EXPECT_EQ(colourAt(painter, 10, 10), kRed);
}

TEST(RasterCacheTest, KeepsWithinItsBudgetByForgettingPassingPosesAndTheLongestUnused) {
  const Rect size{0, 0, 10, 10};
  RasterCache cache;
  const auto wasCached = [&](const std::string& colour) {
    // A new entry comes back unfilled and is filled by the jobs on the next line, so asking also
    // puts the picture in the cache.
    const bool cached = !cache.exact(plainPicture(size, colour), {}, size, kStageRect.area()).unfilled;
    // Each picture has 10 x 10 = 100 pixels, so a budget of 250 holds two of them and a third
    // pushes one out.
    Workers::shared().run(cache.fillingJobs(250));
    return cached;
  };
  EXPECT_FALSE(wasCached("red"));
  EXPECT_FALSE(wasCached("blue"));
  EXPECT_TRUE(wasCached("red"));
  EXPECT_FALSE(wasCached("green"));
  EXPECT_TRUE(wasCached("red"));
  // Red was asked for again before green came, which left blue as the longest unused.
  EXPECT_FALSE(wasCached("blue"));

  // Marks red as a pose that has rested. The three that follow have not, so they push each other
  // out and red stays, although it is the longest unused.
  cache.exact(plainPicture(size, "red"), {}, size, kStageRect.area()).hasRested = true;
  for (const char* passing : {"white", "black", "grey"}) EXPECT_FALSE(wasCached(passing));
  EXPECT_TRUE(wasCached("red"));
}

}  // namespace
}  // namespace quillmoor
