#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/bitmap.h"
#include "host/workers.h"
#include "stage/library.h"

namespace quillmoor {

// A picture in pixels at one size and turn, with its origin on the pixel (0, 0).
struct Raster {
  std::shared_ptr<const Picture> unfilled;  // null once a job has been made for it
  Matrix shape;
  Rect extent;
  bool whole;  // not cut down to the part that was on the screen
  std::uint64_t lastUse = 0;
  bool hasRested = false;  // it has been shown at rest, and not only as one pose of a motion
  Bitmap bitmap{{}};
  std::optional<Bitmap> halo{};
};

// Rasterises each picture once for each size, and when it holds too much forgets passing poses first, and then what
// has been unused for longest.
class RasterCache {
 public:
  // A raster at exactly this shape that covers `needed`. Its pixels are there once the filling jobs have run.
  Raster& exact(const std::shared_ptr<const Picture>& picture, const Matrix& shape, const Rect& needed,
                double screenArea);
  // A whole raster that can be stretched to this shape without blurring much, if there is one.
  Raster* stretchable(const Picture& picture, const Matrix& shape);

  // Makes room, and gives the jobs that fill the new rasters. Those asked for since the call before stay valid until
  // the next one.
  Jobs fillingJobs(std::size_t budgetInPixels);

 private:
  void evict(std::size_t budgetInPixels);

  std::unordered_multimap<std::uint64_t, Raster> rasters_;  // by picture key
  std::vector<Raster*> unfilled_;
  std::size_t pixels_ = 0;
  std::uint64_t round_ = 1;
};

}  // namespace quillmoor
