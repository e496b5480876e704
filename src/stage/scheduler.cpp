/*
 * Keeps timers and tweens in two unsorted lists and leaves it to the caller to step through time:
 * ask for the next due time, move the clock there, then run one timer. A tween is a running record
 * plus a one-shot timer for its end. Moving the clock therefore changes nodes but calls nobody;
 * callbacks come from the timers.
 */
#include "stage/scheduler.h"

#include <algorithm>
#include <cmath>

#include "stage/module.h"

namespace quillmoor {

TimerId Scheduler::addTimer(Node& owner, Time delay, bool repeats, std::function<void()> action) {
  // The id is used up even if the module is unloaded; cancelling such an id finds no timer.
  ++lastId_;
  if (owner.module().isLoaded()) {
    const auto interval = repeats ? std::optional(delay) : std::nullopt;
    timers_.push_back({lastId_, owner.shared_from_this(), now_ + delay, interval,
                       std::make_shared<std::function<void()>>(std::move(action))});
  }
  return lastId_;
}

void Scheduler::addTween(Node& owner, Node& target, Tween tween, std::function<void()> onEnd) {
  if (!owner.module().isLoaded() || !target.module().isLoaded()) return;
  for (RunningTween& earlier : tweens_) {
    if (earlier.target.get() != &target) continue;
    if (!tween.path.empty()) earlier.tween.path.clear();
    if (tween.scale) earlier.tween.scale.reset();
  }
  // The timer also makes the clock stop at the tween's end, so that the end values hold before anything later runs.
  addTimer(owner, tween.duration, false, std::move(onEnd));
  // The last timer is the one just added, because the check at the top ensures that addTimer did
  // not skip it. The mark lets cancelAllOf drop it along with the target's module.
  timers_.back().tweened = target.shared_from_this();
  tweens_.push_back(
      {&owner.module(), target.shared_from_this(), std::move(tween), now_, target.position, target.scale});
}

void Scheduler::cancel(TimerId id) {
  std::erase_if(timers_, [&](const Timer& timer) { return timer.id == id; });
}

void Scheduler::cancelAllOf(const Module& module) {
  const auto belongs = [&](const std::shared_ptr<Node>& node) { return node && &node->module() == &module; };
  std::erase_if(timers_, [&](const Timer& timer) { return belongs(timer.owner) || belongs(timer.tweened); });
  std::erase_if(tweens_,
                [&](const RunningTween& running) { return running.module == &module || belongs(running.target); });
}

bool Scheduler::isScaling(const Node& node) const {
  return std::ranges::any_of(
      tweens_, [&](const RunningTween& running) { return running.target.get() == &node && running.tween.scale; });
}

std::optional<Time> Scheduler::nextDue() const {
  if (timers_.empty()) return std::nullopt;
  return std::ranges::min_element(timers_, {}, &Timer::due)->due;
}

void Scheduler::moveTo(Time time) {
  now_ = time;
  // Applied before erasing, so that a tween that is over still puts its end values on the node.
  for (const RunningTween& running : tweens_) apply(running);
  std::erase_if(tweens_, [&](const RunningTween& running) { return running.start + running.tween.duration <= now_; });
}

void Scheduler::apply(const RunningTween& running) const {
  const Tween& tween = running.tween;
  const Time elapsed = now_ - running.start;
  // A zero duration takes the first branch, which avoids dividing by it. At 100 ms of 400 ms the
  // share is 0.25, eased by the standard curve to 0.25 * 1.75 = 0.4375.
  const double share = eased(tween.ease, elapsed >= tween.duration ? 1.0 : 1.0 * elapsed / tween.duration);
  if (!tween.path.empty()) running.target->position = along(running.startPosition, tween.path, share);
  if (tween.scale) running.target->scale = std::lerp(running.startScale, *tween.scale, share);
}

void Scheduler::runNext() {
  const auto next = std::ranges::min_element(timers_, {}, &Timer::due);
  // Copied because the entry may be erased below, and because the action may itself add or cancel
  // timers. There must be at least one timer.
  const Timer timer = *next;
  if (timer.interval) {
    next->due += *timer.interval;
  } else {
    timers_.erase(next);
  }
  if (*timer.action) (*timer.action)();
}

}  // namespace quillmoor
