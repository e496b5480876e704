/*
 * Holds what the scene objects share: guarded changes to the game, the pick-up of an item, and the
 * run of a reveal. A reveal clip arms itself on frame 1, plays from its first reveal frame, and on
 * its last frame offers its rewards. A clip found done is sent there directly.
 */
#include "scenes/scene_object.h"

namespace quillmoor {
namespace {

std::string rewardName(const HouseRules& rules, std::size_t index) { return rules.reward + (index == 0 ? "" : "1"); }

}  // namespace

void SceneObject::raise(const std::string& flag, const Items& consumed) {
  if (isMiniature()) return;
  controller().raise(flag);
  for (const int item : consumed) controller().visiblefalse(item);
}

void SceneObject::lockInput(bool locked) {
  if (isMiniature()) return;
  locked ? level_.data.enablefalse() : level_.data.enabletrue();
}

void SceneObject::endLevel() {
  if (isMiniature()) return;
  controller().removel();
  controller().gotoAndStop("cong");
}

void SceneObject::offer(Clip& part, int item, PickUpTap tap) {
  part.visible = !data().flag(table().item(item).taken);
  if (part.visible) onceTapped(part, [this, &part, item, tap] { takeFun(part, item, tap); });
}

void SceneObject::takeFun(Clip& part, int item, PickUpTap tap) {
  const std::string& taken = table().item(item).taken;
  // Hidden before the flag is tested, so a second offer of an item already taken vanishes without
  // starting another flight.
  part.visible = false;
  // A scene entered during this item's flight has offered it again.
  if (data().flag(taken)) return;
  // The save record gets the flag only with the item's slot: saved alone, it would lose the item to a quit in flight.
  if (tap.setsFlag) level_.data.setFlag(taken);
  if (tap.sounds) controller().playsound("itemcollect");
  controller().clickFunction(item, taken);
}

void RevealClip::check(const Contract& contract, const Level& level, const Reveal& reveal, const Flags& flags) {
  contract.frames(reveal.last);
  for (std::size_t index = 0; index < reveal.rewards.size(); ++index) {
    // The contract and `finish` build the names with the same helper, so a reward that `finish`
    // looks up is one that was checked here.
    contract.child(rewardName(level.rules, index), reveal.last);
    contract.expect(level.table.hasItem(reveal.rewards[index]), "gives an item that the level lacks");
  }
  checkFlags(contract, level.data, flags);
}

void RevealClip::onFrame(int frame) {
  // Reached on entry, and again when a wrapping reveal runs past its end; by then `isDone` must
  // hold, or the object would be armed anew.
  if (frame == 1) {
    stop();
    if (reveal_.releasesOnEntry) lockInput(false);
    return isDone() ? restore() : arm();
  }
  if (rules().revealsLockInput && !reveal_.leavesInputFree) {
    if (frame == firstRevealFrame_) lockInput(true);
    // With `last` 20 and no `release`, the input is freed on frame 19. With `last` 3 and a reveal
    // from frame 2, locking and freeing both fall on frame 2, so the lock must come first.
    const bool releases = frame == reveal_.release.value_or(reveal_.last - 1);
    if (releases || (frame == reveal_.last && reveal_.releasesAtLast)) lockInput(false);
  }
  if (frame != reveal_.last) return;
  if (!reveal_.wraps) stop();
  finish();
}

void RevealClip::finish() {
  for (std::size_t index = 0; index < reveal_.rewards.size(); ++index) {
    // A reward's own tap rule replaces the level's if the reveal has one.
    offer(child(rewardName(rules(), index)), reveal_.rewards[index], reveal_.tap.value_or(rules().rewardTap));
  }
  if (reveal_.endsLevel) endLevel();
}

void RevealClip::revealAfter(Time delay) {
  if (delay == Time{}) return gotoAndPlay(firstRevealFrame_);
  after(delay, [this] { gotoAndPlay(firstRevealFrame_); });
}

}  // namespace quillmoor
