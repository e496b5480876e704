#include "host/raster_cache.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <tuple>
#include <utility>

#include "host/rasteriser.h"

namespace quillmoor {
namespace {

// Every band parses and walks the whole document, so only large, simple pictures are worth cutting up.
constexpr double kPixelsPerBand = 50'000;
constexpr double kPixelsPerByte = 20;    // that take as long to fill as a byte takes to parse
constexpr double kLongestSide = 32'767;  // of a Cairo surface
constexpr double kMostStretch = 1.4;
constexpr double kMostShrink = 3;

bool isSameShape(const Matrix& a, const Matrix& b) {
  return std::abs(a.a - b.a) + std::abs(a.b - b.b) + std::abs(a.c - b.c) + std::abs(a.d - b.d) < 1e-4;
}

}  // namespace

Raster& RasterCache::exact(const std::shared_ptr<const Picture>& picture, const Matrix& shape, const Rect& needed,
                           double screenArea) {
  const auto [first, last] = rasters_.equal_range(picture->key);
  for (auto& [key, raster] : std::ranges::subrange(first, last)) {
    if (!isSameShape(raster.shape, shape) || !(raster.whole || raster.extent.contains(needed))) continue;
    raster.lastUse = round_;
    return raster;
  }
  // A picture is kept whole, so that it can move, unless most of a large one is off the screen.
  const Rect all = wholePixels(shape * picture->bounds);
  const bool whole = std::max(all.width, all.height) <= kLongestSide &&
                     all.area() <= std::max(screenArea / 16, std::min(1.5 * needed.area(), 1.1 * screenArea));
  const Rect extent = whole ? all : needed;
  Raster& raster = rasters_.emplace(picture->key, Raster{picture, shape, extent, whole, round_})->second;
  pixels_ += static_cast<std::size_t>(extent.area());
  unfilled_.push_back(&raster);
  return raster;
}

Raster* RasterCache::stretchable(const Picture& picture, const Matrix& shape) {
  Raster* best = nullptr;
  double bestMisfit = 0;
  const auto [first, last] = rasters_.equal_range(picture.key);
  for (auto& [key, raster] : std::ranges::subrange(first, last)) {
    const double across = std::hypot(shape.a, shape.b) / std::hypot(raster.shape.a, raster.shape.b);
    const double down = std::hypot(shape.c, shape.d) / std::hypot(raster.shape.c, raster.shape.d);
    const double stretch = std::max(across, down);
    if (!raster.whole || stretch > kMostStretch || stretch < 1 / kMostShrink) continue;
    const double misfit = std::abs(across - 1) + std::abs(down - 1) + (isSameShape(raster.shape, shape) ? 0 : 1);
    if (best && misfit >= bestMisfit) continue;
    best = &raster;
    bestMisfit = misfit;
  }
  if (best) best->lastUse = round_;
  return best;
}

Jobs RasterCache::fillingJobs(std::size_t budgetInPixels) {
  evict(budgetInPixels);
  Jobs jobs;
  const auto bytesOf = [](const Raster* raster) { return static_cast<double>(raster->unfilled->source.size()); };
  // The longest jobs first, so that no thread is left with one at the end.
  std::ranges::stable_sort(unfilled_, std::greater(), bytesOf);
  for (Raster* raster : std::exchange(unfilled_, {})) {
    // Only now, so that it can take the memory of those evicted.
    const Rect& extent = raster->extent;
    raster->bitmap = Bitmap(extent);
    const double leastBand = std::max(kPixelsPerBand, kPixelsPerByte * bytesOf(raster));
    const int bands = std::min(static_cast<int>(extent.area() / leastBand), Workers::shared().count());
    const auto picture = std::exchange(raster->unfilled, nullptr);
    for (const Rect& band : bandsOf(extent, bands)) {
      jobs.emplace_back([=] { rasterise(*picture, raster->shape, raster->bitmap, band); });
    }
  }
  ++round_;
  return jobs;
}

void RasterCache::evict(std::size_t budgetInPixels) {
  while (pixels_ > budgetInPixels) {
    const auto leastWanted = std::ranges::min_element(rasters_, {}, [this](const auto& entry) {
      const Raster& raster = entry.second;
      return std::tuple(raster.lastUse == round_, raster.hasRested, raster.lastUse);
    });
    if (leastWanted->second.lastUse == round_) return;
    pixels_ -= leastWanted->second.bitmap.pixels().size();
    rasters_.erase(leastWanted);
  }
}

}  // namespace quillmoor
