#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "stage/geometry.h"

struct _cairo_surface;

namespace quillmoor {

// Premultiplied ARGB pixels that cover `extent`, a rectangle of whole pixels. They start out undefined.
class Bitmap {
 public:
  explicit Bitmap(const Rect& extent);

  const Rect& extent() const { return extent_; }
  int width() const { return static_cast<int>(extent_.width); }
  int height() const { return static_cast<int>(extent_.height); }
  std::span<std::uint32_t> pixels() const { return {pixels_.get(), static_cast<std::size_t>(extent_.area())}; }

  // A new Cairo surface on the pixels of `part`, in the coordinates of the extent. Threads share pixels, not surfaces.
  _cairo_surface* surfaceOn(const Rect& part) const;

 private:
  Rect extent_;
  std::unique_ptr<std::uint32_t[]> pixels_;
};

// The smallest rectangle of whole pixels around `rect`.
Rect wholePixels(const Rect& rect);
// Cuts a rectangle of whole pixels into at most `count` horizontal bands.
std::vector<Rect> bandsOf(const Rect& rect, int count);
// A white halo that reaches `radius` pixels beyond the shape.
Bitmap haloOf(const Bitmap& shape, int radius);

}  // namespace quillmoor
