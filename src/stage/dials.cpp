/*
 * Runs a lock whose dials are child clips numbered from 1, matched by position to the entries of
 * `answer`; check belongs to loading, arm and standAtAnswer to play.
 */
#include "stage/dials.h"

#include <fmt/core.h>

namespace quillmoor {

void Dials::check(const Contract& lock, std::string_view prefix, const std::vector<int>& answer) {
  int number = 0;
  // For the answer {3, 0, 2} the dials need at least 3, 0 and 2 frames; a kAny dial must still
  // exist.
  for (const int frame : answer) lock.child(fmt::format("{}{}", prefix, ++number), 1).atLeastFrames(frame);
}

void Dials::arm(bool wrap, const std::function<void()>& onStep) const {
  for (int number = 1; number <= count(); ++number) {
    Clip& each = dial(number);
    each.gotoAndStop(1);
    each.handCursor = true;
    each.listen(Event::click, "step", [&each, wrap, onStep] {
      // On frame 5 of 5, a wrapping dial goes to 1. Without wrap the move to 6 is clamped to 5,
      // and onStep is called all the same.
      each.gotoAndStop(wrap && each.currentFrame() == each.totalFrames() ? 1 : each.currentFrame() + 1);
      onStep();
    });
  }
}

void Dials::disarm() const {
  for (int number = 1; number <= count(); ++number) dial(number).unlisten(Event::click, "step");
}

bool Dials::standAtAnswer() const {
  for (int number = 1; number <= count(); ++number) {
    if (answerOf(number) != kAny && dial(number).currentFrame() != answerOf(number)) return false;
  }
  return true;
}

}  // namespace quillmoor
