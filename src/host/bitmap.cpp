/*
 * Provides pixel buffers that cairo can draw on in parts, and the geometry and blur that go with
 * them. Areas are first widened to whole pixels and may be cut into bands; a surface then draws
 * directly into its part of the buffer. A halo is made from a shape's alpha alone.
 */
#include "host/bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace quillmoor {
namespace {

// A box blur along the rows, written out transposed, so that two calls blur both ways.
std::vector<int> blurAcross(const std::vector<int>& values, int width, int height, int radius) {
  std::vector<int> blurred(values.size());
  for (int y = 0; y < height; ++y) {
    const int* row = values.data() + y * width;
    int sum = 0;
    // The loop starts early to fill the window's sum, which then gains one value and loses one per
    // step. Values beyond the row count as 0: with radius 1, the row 0 9 0 becomes 3 3 3.
    for (int x = -radius; x < width; ++x) {
      if (x + radius < width) sum += row[x + radius];
      if (x - radius > 0) sum -= row[x - radius - 1];
      if (x >= 0) blurred[x * height + y] = sum / (2 * radius + 1);
    }
  }
  return blurred;
}

}  // namespace

// The pixels start out uninitialized and must be written before they are read.
Bitmap::Bitmap(const Rect& extent)
    : extent_(extent),
      pixels_(std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(extent.area()))) {}

cairo_surface_t* Bitmap::surfaceOn(const Rect& part) const {
  // The part must lie within the extent. In a bitmap 100 wide at (10, 20), a part at (15, 22)
  // starts at pixel 2 * 100 + 5 = 205.
  const auto first = static_cast<std::size_t>((part.y - extent_.y) * extent_.width + (part.x - extent_.x));
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.get() + first), CAIRO_FORMAT_ARGB32,
                                          static_cast<int>(part.width), static_cast<int>(part.height), width() * 4);
  // The offset lets callers draw in the extent's coordinates. The surface only borrows the pixels,
  // so it must not be used after the bitmap is gone.
  cairo_surface_set_device_offset(surface, -part.x, -part.y);
  return surface;
}

Rect wholePixels(const Rect& rect) {
  constexpr double kSlack = 1e-4;  // so that rounding errors do not add a pixel
  if (rect.empty()) return {};
  const double left = std::floor(rect.x + kSlack);
  const double top = std::floor(rect.y + kSlack);
  return {left, top, std::ceil(rect.right() - kSlack) - left, std::ceil(rect.bottom() - kSlack) - top};
}

std::vector<Rect> bandsOf(const Rect& rect, int count) {
  std::vector<Rect> bands;
  // Rounding up can give fewer bands than asked for: a height of 10 in 4 gives 3, 3, 3 and 1, but
  // a height of 4 in 8 gives four bands of 1.
  const double height = std::ceil(rect.height / std::max(count, 1));
  for (double y = rect.y; y < rect.bottom(); y += height) {
    bands.push_back({rect.x, y, rect.width, std::min(height, rect.bottom() - y)});
  }
  return bands;
}

Bitmap haloOf(const Bitmap& shape, int radius) {
  constexpr int kStrength = 3;
  Bitmap halo(shape.extent().grown(radius));
  const int width = halo.width();
  const int height = halo.height();
  std::vector<int> alpha(halo.pixels().size());
  for (int y = 0; y < shape.height(); ++y) {
    for (int x = 0; x < shape.width(); ++x) {
      alpha[(y + radius) * width + x + radius] = static_cast<int>(shape.pixels()[y * shape.width() + x] >> 24);
    }
  }
  for (int pass = 0; pass < 2; ++pass) {
    // Two passes of half the radius spread no further than the margin added above. Width and
    // height change places in the outer call because the inner one transposes.
    alpha = blurAcross(blurAcross(alpha, width, height, radius / 2), height, width, radius / 2);
  }
  std::ranges::transform(alpha, halo.pixels().begin(), [](int value) {
    // The factor copies the value into all four bytes, which is white in premultiplied ARGB: 40
    // becomes 120, or 0x78787878.
    return static_cast<std::uint32_t>(std::min(value * kStrength, 255)) * 0x01010101U;
  });
  return halo;
}

}  // namespace quillmoor
