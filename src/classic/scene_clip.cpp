/*
 * Gives the scene clips their shared ways of reading flags, offering rewards and opening in steps.
 * On a frame where a step begins, a SteppedClip either arms itself for the player or, if the
 * step's flag holds, jumps to its end; on its last frame it offers the rewards. Since the flags
 * are on the root, a clip made anew finds its state again this way.
 */
#include "classic/scene_clip.h"

#include <algorithm>

namespace quillmoor::classic {

bool SceneClip::allHold(const Names& flags) const {
  // An empty list holds, so a lock without gates depends on its dials alone.
  return std::ranges::all_of(flags, [this](const std::string& name) { return root().flag(name); });
}

void SceneClip::raise(const std::string& flag) {
  // A miniature runs the same code as its original, and this test keeps it from changing the
  // level.
  if (!isMiniature() && !flag.empty()) root().raise(flag);
}

void SceneClip::offer(Clip& part, const Reward& reward) {
  part.visible = !root().flag(takenFlag(reward.item));
  if (!part.visible) return;
  // The reward is captured by value, since the caller may pass a temporary, as PickUp does, that
  // is gone before the tap.
  onceTapped(part, [this, &part, reward] {
    part.visible = false;
    root().boardItem(reward.item).visible = true;
    if (!reward.consumes.empty()) root().boardItem(reward.consumes).visible = false;
    raise(takenFlag(reward.item));
    raise(reward.alsoSets);
  });
}

void SteppedClip::check(const Contract& clip, const Table& table, const std::vector<Step>& steps,
                        const Outcome& outcome) {
  const int last = steps.back().end;
  clip.frames(last).label("end", steps.front().end);
  if (steps.size() > 1) clip.label("end1", last);
  const auto isItem = [&](const std::string& name) { return std::ranges::count(table.items, name, &Item::name) > 0; };
  for (const Reward& reward : outcome.rewards) {
    clip.child(reward.item, last);
    clip.expect(isItem(reward.item) && (reward.consumes.empty() || isItem(reward.consumes)),
                "names an item that the level lacks");
  }
}

const Step* SteppedClip::awaited() const {
  // With steps that end at 10 and 20, frame 1 gives the first, frame 10 the second, and frame 20
  // or one in between gives null.
  int begin = 1;
  for (const Step& step : steps_) {
    if (currentFrame() == begin) return &step;
    begin = step.end;
  }
  return nullptr;
}

void SteppedClip::catchUp() {
  if (const Step* step = awaited(); step && isTaken(*step)) restore(*step);
}

void SteppedClip::onFrame(int frame) {
  if (const Step* step = awaited()) {
    stop();
    // A jump ends where the next step begins or on the last frame, so with both of those steps
    // taken the clip goes from 1 to 10 to 20.
    isTaken(*step) ? restore(*step) : arm(*step);
  } else if (frame == steps_.back().end) {
    stop();
    finish();
  }
}

void SteppedClip::finish() {
  // Runs each time the last frame is shown; offer hides a reward already taken.
  for (const Reward& reward : outcome_.rewards) offer(child(reward.item), reward);
  raise(outcome_.sets);
}

}  // namespace quillmoor::classic
