#pragma once

#include <functional>

#include "stage/clip.h"
#include "stage/contract.h"

namespace quillmoor {

// A vertical scrollbar. Its child `thumb` is dragged along its child `track`; a press on the track brings it there.
class Scrollbar : public Clip {
 public:
  using Clip::Clip;
  static void check(const Contract& contract);

  // `onScroll` gets the thumb's place, from 0 at the top to 1 at the bottom, whenever that changes.
  void setUp(std::function<void(double fraction)> onScroll);

 private:
  Rect travel() const;
  void grab(const Node& pressed);
  void letGo();
  void report();

  std::function<void(double)> onScroll_;
  double fraction_ = 0;
};

}  // namespace quillmoor
