/*
 * Carries items from the scene into the inventory and from there onto targets. A found item flies
 * to a slot while the input is locked, and its flag goes up only on landing. A press on a slot
 * opens the item's inner view or starts a drag, and a release tests the drop rule of the current
 * scene. globalMc_ holds the pressed slot in between, until letGo() clears it.
 */
#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "controller/game_mc.h"

namespace quillmoor {
namespace {

constexpr Time kFlight = 500ms;
constexpr Time kGrowIn = 200ms;

}  // namespace

void GameMc::clickFunction(int item, const std::string& flag) {
  trace("++++++++++++++++++++++++++ " + flag);
  // Null when all slots are full; the tap then does nothing and the input is not locked.
  containermc* slot = inventory_->checkEmpyplace();
  // If a reveal frees the input early, an item whose flag waits for the landing can be found and tapped once more.
  if (!slot || !inFlight_.insert(item).second) return;
  data_.enablefalse();
  const std::shared_ptr<Clip> flyer = module().make("tweenMc");
  flyer->gotoAndStop(item);
  flyer->position = pointerPosition();
  flyer->setInput(false);
  addChild(flyer);
  tween(*flyer, {.duration = kFlight, .path = {inventory_->flightTarget(*slot)}, .scale = 0.5},
        [this, chosen = Handle(slot), item, flyer, flag] { OncompleteFunction(chosen.get(), item, *flyer, flag); });
}

void GameMc::OncompleteFunction(containermc* chosen, int item, Clip& flyer, const std::string& flag) {
  inFlight_.erase(item);
  removeChild(flyer);
  // Must precede the use of chosen, which may be null by now. Each early return has to undo the
  // lock that clickFunction() set.
  if (!inPlay_) return data_.enabletrue();
  // Another flight may have filled the slot meanwhile.
  containermc* slot = chosen->placed ? inventory_->checkEmpyplace() : chosen;
  // With the column full the flag stays down, so the item does not count as taken.
  if (!slot) return data_.enabletrue();
  inventory_->put(*slot, item);
  raise(flag);
  sharedobj_->set("saved", "saved");
  slot->scale = 0;
  tween(*slot, {.duration = kGrowIn, .scale = 1}, [this] { data_.enabletrue(); });
}

void GameMc::visiblefalse(int item) {
  if (inPlay_) inventory_->visiblefalse(item);
}

void GameMc::downFun(containermc& slot) {
  if (globalMc_) return;
  globalMc_ = &slot;
  slot.parent()->bringToTop(slot);
  trace("sweet" + slot.strName);
  const auto view = std::ranges::find_if(
      table_.innerViews, [&](const InnerView& candidate) { return std::ranges::count(candidate.items, slot.item()); });
  if (view == table_.innerViews.end()) return slot.startDrag();
  // Inside an inner view no second one is opened, so lastFrame_ keeps naming the scene to return
  // to.
  if (currentLabel().starts_with("iner")) return;
  lastFrame_ = currentLabel();
  slot.visible = false;
  inventory_->lastobj = &slot;
  gotoAndStop(fmt::format("iner{}", view - table_.innerViews.begin() + 1));
}

containermc* GameMc::letGo() {
  if (globalMc_) globalMc_->stopDrag();
  return std::exchange(globalMc_, nullptr);
}

void GameMc::upFun() {
  containermc* slot = letGo();
  if (!slot) return;
  if (table_.tracesReleases) trace("current label====" + currentLabel());
  if (const DropRule* rule = table_.ruleAt(currentLabel())) {
    const bool hit = slot->placed && fillSocket(*rule, *slot);
    // afterEveryRelease lets a miss complete the rule as well, if its socket flags are already up.
    if ((hit || rule->afterEveryRelease) && checkvariables(*rule)) complete(*rule);
  }
  slot->position = slot->home;
}

// The item stays where it was left, but whole on the stage, so that it can be pressed again.
void GameMc::upFun1() {
  containermc* slot = letGo();
  if (!slot || slot->position == slot->home) return;
  const Rect box = slot->stageBounds();
  // Half the longer side is kept free: an item of 60 by 40 has its centre at least 30 from each
  // edge.
  const Rect reachable = kStageRect.grown(-std::max(box.width, box.height) / 2);
  slot->position = slot->position + reachable.nearestTo(box.centre()) - box.centre();
}

bool GameMc::fillSocket(const DropRule& rule, containermc& slot) {
  Clip& target = child(rule.target);
  // Picks the first socket that is waiting, still empty and accepts the item; an empty waitsAt
  // stands for frame 1.
  const auto socket = std::ranges::find_if(rule.sockets, [&](const Socket& each) {
    const bool waiting = each.waitsAt.empty() ? target.currentFrame() == 1 : target.currentLabel() == each.waitsAt;
    return waiting && !data_.flag(each.flag) && std::ranges::count(each.items, slot.item());
  });
  if (socket == rule.sockets.end() || !target.overlaps(slot)) return false;
  raise(socket->flag);
  if (!socket->child.empty()) target.child(socket->child).visible = true;
  if (!socket->playsFrom.empty()) target.gotoAndPlay(socket->playsFrom);
  // Comes last, because it can move the next item into this slot and so change what item()
  // returns.
  inventory_->takeOut(slot);
  return true;
}

void GameMc::complete(const DropRule& rule) {
  if (!rule.completion.empty()) raise(rule.completion);
  Clip& target = child(rule.target);
  const auto moveOn = [&target, &rule] {
    if (rule.whenFull == DropRule::WhenFull::playFrame2) target.gotoAndPlay(2);
    if (rule.whenFull == DropRule::WhenFull::stopAtFrame2) target.gotoAndStop(2);
  };
  // Without a delay the move is made at once, within the release.
  if (rule.delay == Time{}) return moveOn();
  target.after(rule.delay, moveOn);
}

}  // namespace quillmoor
