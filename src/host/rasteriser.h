#pragma once

#include <string>

#include "host/bitmap.h"
#include "stage/library.h"

namespace quillmoor {

// Fills `band` of the bitmap with the picture as `matrix` maps it. A picture that cannot be decoded leaves it clear.
// Different bands may be filled at the same time.
void rasterise(const Picture& picture, const Matrix& matrix, const Bitmap& bitmap, const Rect& band);

struct Lettering {
  std::string words;
  std::string font;  // family, style and weight, as in "Vollkorn Italic Bold"
  double size;
  double spacing;  // added between letters
  Point at;        // on the baseline
  double anchor;   // the share of the line's width that lies left of `at`
};

// The letters' outlines, as SVG path data.
std::string outlineOf(const Lettering& lettering);

// The bounds of what a document draws, in its own units. Both throw ContentError.
Rect measureSvg(const std::string& source);
Rect measurePng(const std::string& bytes);

}  // namespace quillmoor
