#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "stage/clip.h"
#include "stage/contract.h"

namespace quillmoor {

// The dials or switches of a lock: its children prefix1, prefix2... A dial's frame is its value.
class Dials {
 public:
  // In an answer: the dial may stand anywhere.
  static constexpr int kAny = 0;

  // The prefix and the answer must outlive the lock.
  Dials(Clip& lock, std::string_view prefix, const std::vector<int>& answer)
      : lock_(lock), prefix_(prefix), answer_(answer) {}
  static void check(const Contract& lock, std::string_view prefix, const std::vector<int>& answer);

  // Puts every dial to frame 1. From now on a tap steps a dial on, and then calls `onStep`.
  void arm(bool wrap, const std::function<void()>& onStep) const;
  void disarm() const;
  bool standAtAnswer() const;

 private:
  int count() const { return static_cast<int>(answer_.size()); }
  int answerOf(int number) const { return answer_[static_cast<std::size_t>(number - 1)]; }
  Clip& dial(int number) const { return lock_.child(prefix_, number); }

  Clip& lock_;
  std::string_view prefix_;
  const std::vector<int>& answer_;
};

}  // namespace quillmoor
