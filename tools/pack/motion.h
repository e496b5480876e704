#pragma once

#include <string_view>

#include "pack/element.h"
#include "stage/library.h"

namespace quillmoor::pack {

struct Span {
  int first = 1;
  int last = 1;
};

// Reads "3", "2-10" or "2-last" for a timeline of `length` frames.
Span spanOf(const Element& element, std::string_view attribute, int length);

// A <move> or an <arrive>: what happens to its content between two poses.
class Motion {
 public:
  Motion(const Element& element, int length);
  Pose at(int frame) const;

 private:
  Span over_;
  bool arriving_;
  double (*ease_)(double);
  Point pivot_;
  Point by_;
  Point scale_;
  Point skew_;
  double turn_;
  double alpha_;
};

}  // namespace quillmoor::pack
