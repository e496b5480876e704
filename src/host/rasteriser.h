#pragma once

#include <string>

#include "host/bitmap.h"
#include "stage/library.h"

namespace quillmoor {

// Fills `band` of the bitmap with the picture as `matrix` maps it. A picture that cannot be decoded leaves it clear.
// Different bands may be filled at the same time.
void rasterise(const Picture& picture, const Matrix& matrix, const Bitmap& bitmap, const Rect& band);

// The bounds of what a document draws, in its own units. Both throw ContentError.
Rect measureSvg(const std::string& source);
Rect measurePng(const std::string& bytes);

}  // namespace quillmoor
