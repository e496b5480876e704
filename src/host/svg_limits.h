#pragma once

#include <string>

namespace quillmoor {

// librsvg overflows its stack on a long chain of references, and some of its effects take unbounded time. So a picture
// from a file must be plain drawing of bounded depth and size. Throws ContentError, which begins with `name`.
void checkSvgLimits(const std::string& source, const std::string& name);

}  // namespace quillmoor
