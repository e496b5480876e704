#pragma once

#include <optional>
#include <vector>

#include "stage/geometry.h"
#include "stage/stage_time.h"

namespace quillmoor {

enum class Ease { standard, exponentialOut };

// A later tween of the same node takes over what both of them change; the earlier one still reports its end.
struct Tween {
  Time duration;
  std::vector<Point> path{};  // the node passes through these in turn and ends on the last; none leaves it in place
  std::optional<double> scale{};
  Ease ease = Ease::standard;
};

// Both take and give a share from 0 to 1.
double eased(Ease ease, double share);
Point along(Point start, const std::vector<Point>& path, double share);

}  // namespace quillmoor
