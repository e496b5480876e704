/*
 * Turns a share of a tween's time into a share of its way, and that into a point on its path. Both
 * functions treat a share of 1 apart, so that a tween ends exactly on its target.
 */
#include "stage/tween.h"

#include <cmath>

namespace quillmoor {

double eased(Ease ease, double share) {
  if (share >= 1) return 1;
  return ease == Ease::exponentialOut ? 1 - std::exp2(-10 * share) : share * (2 - share);
}

Point along(Point start, const std::vector<Point>& path, double share) {
  if (share >= 1) return path.back();
  // Each leg gets an equal share of the time, whatever its length. With two points, 0.75 gives
  // 1.5: halfway from the first to the second.
  const double progress = share * static_cast<double>(path.size());
  const auto leg = static_cast<std::size_t>(progress);
  const Point from = leg == 0 ? start : path[leg - 1];
  return from + (path[leg] - from) * (progress - static_cast<double>(leg));
}

}  // namespace quillmoor
