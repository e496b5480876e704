#include "host/painter.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "host/cairo_handles.h"
#include "host/raster_cache.h"
#include "host/workers.h"

namespace quillmoor {
namespace {

constexpr double kGlowReach = 10;  // stage units
constexpr double kPixelsPerBand = 60'000;
constexpr std::size_t kCachedScreens = 8;
constexpr std::size_t kLeastCachedPixels = 8'000'000;
// What one list needs cannot be evicted, so a list that needs this many times the cache's budget is cut short.
constexpr std::size_t kMostBudgetsPerList = 4;
constexpr Rect kCairoRange{-4e6, -4e6, 8e6, 8e6};  // its coordinates have 24 bits before the point

// One cached bitmap on its way to the frame.
struct Blit {
  Raster* raster;
  Matrix matrix;
  Rect covered;
  double alpha;
  bool glow;

  bool isReady() const { return !raster->unfilled && (!glow || raster->halo); }
};

Rect nearestPixels(const Rect& rect) {
  // Rectangles that meet on half a pixel must round the same way, whatever their rounding errors.
  const auto nearest = [](double edge) { return std::round(edge + 1e-6); };
  const Point corner{nearest(rect.x), nearest(rect.y)};
  return {corner.x, corner.y, nearest(rect.right()) - corner.x, nearest(rect.bottom()) - corner.y};
}

int glowRadius(const Matrix& fit) { return static_cast<int>(std::ceil(kGlowReach * fit.a)); }

// The pixels that an item may touch, wherever snapping puts it.
Rect coverage(const DrawItem& item, const Matrix& fit) {
  const Rect drawn = (fit * item.matrix * item.picture->bounds).grown(2 + (item.glow ? glowRadius(fit) : 0));
  return wholePixels(drawn.intersected(nearestPixels(fit * item.crop)));
}

// Items that both lists hold in the same order need no repainting; all others do, where they were and where they are.
Rect difference(const DisplayList& before, const DisplayList& after, const Matrix& fit) {
  Rect changed;
  auto unmatched = before.begin();
  const auto dropUpTo = [&](DisplayList::const_iterator end) {
    for (; unmatched != end; ++unmatched) changed = changed.united(coverage(*unmatched, fit));
  };
  for (const DrawItem& item : after) {
    const auto same = std::find(unmatched, before.end(), item);
    if (same == before.end()) {
      changed = changed.united(coverage(item, fit));
    } else {
      dropUpTo(same);
      ++unmatched;
    }
  }
  dropUpTo(before.end());
  return changed;
}

void blit(const Blit& blit, cairo_t* canvas) {
  const Bitmap& bitmap = blit.glow ? *blit.raster->halo : blit.raster->bitmap;
  cairo_save(canvas);
  clipTo(canvas, blit.covered);
  applyMatrix(canvas, blit.matrix);
  cairo_set_source_surface(canvas, Surface(bitmap.surfaceOn(bitmap.extent())).get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(canvas), CAIRO_FILTER_BILINEAR);
  cairo_paint_with_alpha(canvas, blit.alpha);
  cairo_restore(canvas);
}

void composite(const std::vector<Blit>& blits, const Bitmap& frame, const Rect& band) {
  const Canvas canvas(cairo_create(Surface(frame.surfaceOn(band)).get()));
  cairo_paint(canvas.get());  // black, for the letterbox
  for (const Blit& each : blits) {
    if (each.covered.overlaps(band)) blit(each, canvas.get());
  }
}

}  // namespace

struct Painter::State {
  Bitmap frame{{}};
  RasterCache cache;
  DisplayList shown;
  std::optional<Rect> shownView;

  std::optional<Blit> prepare(const DrawItem& item, const Matrix& fit);
  std::vector<Blit> prepareAll(const DisplayList& list, const Matrix& fit, std::size_t budget);
};

std::optional<Blit> Painter::State::prepare(const DrawItem& item, const Matrix& fit) {
  const Matrix matrix = fit * item.matrix;
  const Matrix shape = matrix.linear();
  const Rect covered = coverage(item, fit).intersected(frame.extent());
  const bool inRange = kCairoRange.contains(matrix.origin()) && kCairoRange.contains(shape * item.picture->bounds);
  if (!inRange || !shape.inverse()) return std::nullopt;

  // Copying to whole pixels is several times faster than between them, and sharper.
  const Point origin{std::round(matrix.tx), std::round(matrix.ty)};
  if (Raster* raster = item.moving ? cache.stretchable(*item.picture, shape) : nullptr;
      raster && raster->shape != shape) {
    return Blit{raster, matrix * *raster->shape.inverse(), covered, item.alpha, item.glow};
  }
  const Rect needed = wholePixels((shape * item.picture->bounds).intersected(covered.moved(origin * -1)));
  if (needed.empty()) return std::nullopt;
  Raster& raster = cache.exact(item.picture, shape, needed, frame.extent().area());
  raster.hasRested = raster.hasRested || !item.moving;
  return Blit{&raster, Matrix::translation(origin), covered, item.alpha, item.glow};
}

std::vector<Blit> Painter::State::prepareAll(const DisplayList& list, const Matrix& fit, std::size_t budget) {
  std::vector<Blit> blits;
  std::size_t needed = 0;
  for (const DrawItem& item : list) {
    const auto prepared = prepare(item, fit);
    if (!prepared) continue;
    blits.push_back(*prepared);
    needed += static_cast<std::size_t>(prepared->raster->extent.area());
    if (needed > kMostBudgetsPerList * budget) break;
  }
  return blits;
}

Painter::Painter(int width, int height) : state_(std::make_unique<State>()) {
  // Large rasters get pages of their own. On the heap, the holes that they leave would add a quarter to the game's
  // size.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
  resize(width, height);
}

Painter::~Painter() = default;

void Painter::resize(int width, int height) {
  state_->frame = Bitmap({0, 0, std::max(1.0 * width, 1.0), std::max(1.0 * height, 1.0)});
  std::ranges::fill(state_->frame.pixels(), 0xFF000000);
  invalidate();
}

int Painter::width() const { return state_->frame.width(); }

int Painter::height() const { return state_->frame.height(); }

void Painter::invalidate() { state_->shownView.reset(); }

Matrix Painter::fit(const Rect& view) const {
  const double scale = std::min(width() / view.width, height() / view.height);
  const Point margin{std::floor((width() - view.width * scale) / 2), std::floor((height() - view.height * scale) / 2)};
  return Matrix{scale, 0, 0, scale, margin.x, margin.y} * Matrix::translation({-view.x, -view.y});
}

Rect Painter::paint(const DisplayList& list, const Rect& view) {
  State& state = *state_;
  const Matrix toPixels = fit(view);
  const Rect& screen = state.frame.extent();
  const Rect dirty = state.shownView == view ? difference(state.shown, list, toPixels).intersected(screen) : screen;
  if (dirty.empty()) return {};
  state.shown = list;
  state.shownView = view;

  const auto budget = std::max(kCachedScreens * static_cast<std::size_t>((toPixels * view).area()), kLeastCachedPixels);
  const std::vector<Blit> blits = state.prepareAll(list, toPixels, budget);

  // Bands that need no new raster are put together while those are being filled.
  Jobs early;
  Jobs late;
  for (const Rect& band : bandsOf(dirty, static_cast<int>(dirty.area() / kPixelsPerBand))) {
    const auto holdsUp = [&](const Blit& each) { return !each.isReady() && each.covered.overlaps(band); };
    (std::ranges::any_of(blits, holdsUp) ? late : early).emplace_back([&, band] {
      composite(blits, state.frame, band);
    });
  }
  Jobs first = state.cache.fillingJobs(budget);
  first.insert(first.end(), early.begin(), early.end());
  Workers::shared().run(first);
  for (const Blit& each : blits) {
    if (each.glow && !each.raster->halo) each.raster->halo = haloOf(each.raster->bitmap, glowRadius(toPixels));
  }
  Workers::shared().run(late);
  return dirty;
}

std::span<const std::uint32_t> Painter::pixels() const { return state_->frame.pixels(); }

void Painter::writePng(const std::filesystem::path& file) const {
  const Surface surface(state_->frame.surfaceOn(state_->frame.extent()));
  if (cairo_surface_write_to_png(surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(file.string() + " cannot be written");
  }
}

}  // namespace quillmoor
