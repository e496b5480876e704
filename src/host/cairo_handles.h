/*
 * Ties Cairo surfaces and contexts to smart pointers that destroy them, and hands the stage's
 * matrices and rectangles to Cairo.
 */
#pragma once

#include <cairo.h>

#include <memory>

#include "stage/geometry.h"

namespace quillmoor {

struct CairoDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

using Surface = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using Canvas = std::unique_ptr<cairo_t, CairoDeleter>;

inline void applyMatrix(cairo_t* canvas, const Matrix& m) {
  const cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_transform(canvas, &matrix);
}

// Cairo can only narrow a clip, so a caller that needs the wider one again must bracket this with
// cairo_save and cairo_restore.
inline void clipTo(cairo_t* canvas, const Rect& rect) {
  cairo_rectangle(canvas, rect.x, rect.y, rect.width, rect.height);
  cairo_clip(canvas);
}

}  // namespace quillmoor
