#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "stage/node.h"
#include "stage/stage_time.h"
#include "stage/tween.h"

namespace quillmoor {

// The stage's one clock, with the timers and tweens that run on it. Each keeps its owner alive until it is over.
class Scheduler {
 public:
  Time now() const { return now_; }

  TimerId addTimer(Node& owner, Time delay, bool repeats, std::function<void()> action);
  void addTween(Node& owner, Node& target, Tween tween, std::function<void()> onEnd);
  void cancel(TimerId id);
  // Also the tweens that other modules run on its nodes.
  void cancelAllOf(const Module& module);

  bool isTweening() const { return !tweens_.empty(); }
  bool isScaling(const Node& node) const;
  std::optional<Time> nextDue() const;
  // Sets the clock and the tweened nodes, and runs nothing.
  void moveTo(Time time);
  // Runs the timer that is due first; of those due together, the one that was set first.
  void runNext();

 private:
  struct Timer {
    TimerId id;
    std::shared_ptr<Node> owner;
    Time due;
    std::optional<Time> interval;
    std::shared_ptr<std::function<void()>> action;  // shared, since it may cancel its own timer
    std::shared_ptr<Node> tweened{};                // of the timer that ends a tween
  };

  struct RunningTween {
    const Module* module;
    std::shared_ptr<Node> target;
    Tween tween;
    Time start;
    Point startPosition;
    double startScale;
  };

  void apply(const RunningTween& running) const;

  Time now_{};
  TimerId lastId_ = 0;
  std::vector<Timer> timers_;
  std::vector<RunningTween> tweens_;
};

}  // namespace quillmoor
