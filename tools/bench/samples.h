/*
 * Times work on a clock that never jumps back, and keeps the times sorted so that a percentile is
 * a single lookup.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace quillmoor {

using Seconds = std::chrono::duration<double>;

template <class Work>
Seconds timeOf(const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - start;
}

class Samples {
 public:
  void add(Seconds sample) { sorted_.insert(std::ranges::upper_bound(sorted_, sample), sample); }
  std::size_t count() const { return sorted_.size(); }
  // By nearest rank. There must be a sample.
  Seconds percentile(int percent) const { return sorted_.at((count() * percent + 99) / 100 - 1); }

 private:
  // Ascending. Of 10 samples percentile(95) reads index (950 + 99) / 100 - 1 = 9, the largest.
  std::vector<Seconds> sorted_;
};

}  // namespace quillmoor
