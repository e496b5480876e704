/*
 * Moves clips along their timelines and keeps their children in step. The goto methods end in
 * moveTo: it sets the frame, layOut drops and makes children to match, and runPendingActions calls
 * onFrame, parent before children. actionPending_ holds an action back until the clip is on
 * display. Parents own children through shared_ptr, while children point back with a raw pointer
 * that must be cleared when the link ends. Loops that may run behaviour code walk a copy of
 * children_, since that code can change the list.
 */
#include "stage/clip.h"

#include <algorithm>
#include <cstdlib>
#include <ranges>
#include <utility>

#include "stage/module.h"
#include "stage/stage.h"

namespace quillmoor {

Clip::Clip(const Origin& origin) : Node(origin), playing_(origin.symbol.frames > 1 && !origin.symbol.still) {}

Clip::~Clip() {
  // A child may outlive its parent while a delay of its own is pending.
  for (const auto& node : children_) node->parent_ = nullptr;
}

std::string Clip::currentLabel() const {
  // upper_bound finds the first label past the frame, so the one before it applies: with labels on
  // 1 and 10, frame 7 gets the label of 1. Before the first label the result is empty.
  const auto next = symbol().labels.upper_bound(frame_);
  return next == symbol().labels.begin() ? "" : std::prev(next)->second;
}

void Clip::gotoAndStop(std::string_view label) {
  if (const auto frame = symbol().frameOf(label)) gotoAndStop(*frame);
}

void Clip::gotoAndPlay(std::string_view label) {
  if (const auto frame = symbol().frameOf(label)) gotoAndPlay(*frame);
}

void Clip::moveTo(int frame, bool play) {
  if (isDiscarded()) return;
  // Set before the early return below, so that play() and stop requests work on the frame where
  // the clip already stands.
  playing_ = play && totalFrames() > 1;
  frame = std::clamp(frame, 1, totalFrames());
  if (frame == frame_) return;
  frame_ = frame;
  actionPending_ = true;
  layOut();
  runPendingActions();
}

void Clip::layOut() {
  const auto unwanted = isMiniature() ? Placement::Distance::near : Placement::Distance::far;
  // Children added by code have no placement and so survive each change of frame.
  for (const auto& node : std::vector(children_)) {
    if (node->placement_ && !node->placement_->spans(frame_)) removeChild(*node);
  }

  std::vector<std::shared_ptr<Node>> made;
  for (const Placement& placement : symbol().placements) {
    if (!placement.spans(frame_) || placement.distance == unwanted) continue;
    // Identity goes by placement, not by name or symbol: a child lives on while the same placement
    // spans the frame, and two placements of one symbol give two nodes.
    const auto kept = std::ranges::find(children_, &placement, &Node::placement_);
    if (kept == children_.end()) {
      made.push_back(makeChild(placement));
      // Placements lie in one vector, so comparing their addresses compares their depth. With A
      // and C present and X added by code, a new B goes in before C, and X stays on top.
      const auto inFront = [&](const auto& node) { return !node->placement_ || node->placement_ > &placement; };
      children_.insert(std::ranges::find_if(children_, inFront), made.back());
    } else if (placement.poses.size() > 1) {
      (*kept)->takePose(placement.poseAt(frame_));
    }
  }
  for (const auto& node : made) {
    // Joining waits until the whole frame is laid out. Both tests are repeated for each node
    // because an earlier join may have changed either.
    if (isOnDisplay() && node->life_ == Life::made) node->joinDisplay();
  }
}

std::shared_ptr<Node> Clip::makeChild(const Placement& placement) {
  auto node = module().instantiate(module().library().symbols[placement.symbol], isMiniature() || placement.miniature);
  node->parent_ = this;
  node->placement_ = &placement;
  node->name_ = placement.name;
  node->takePose(placement.poseAt(frame_));
  if (placement.hidden) node->visible = false;
  if (placement.inert) node->setInput(false);
  return node;
}

void Clip::runPendingActions() {
  if (!isOnDisplay()) return;
  // The flag is cleared before the call, so an onFrame that moves the clip on sets it anew and
  // gets the new frame's action at once.
  if (std::exchange(actionPending_, false)) onFrame(frame_);
  for (const auto& node : std::vector(children_)) {
    if (node->symbol().hasTimeline()) static_cast<Clip&>(*node).runPendingActions();
  }
}

Node* Clip::findChild(std::string_view name) const {
  const auto found = std::ranges::find(children_, name, &Node::name);
  return found == children_.end() ? nullptr : found->get();
}

void Clip::addChild(std::shared_ptr<Node> node) {
  if (node->parent_ || node->isDiscarded()) throw ContentError(node->symbol().name + " has been added before");
  node->parent_ = this;
  children_.push_back(node);
  if (!isOnDisplay()) return;
  node->joinDisplay();
  // While this clip's own action is still to come, the child's follows it.
  if (!actionPending_ && node->symbol().hasTimeline()) static_cast<Clip&>(*node).runPendingActions();
}

void Clip::removeChild(Node& node) {
  if (node.parent_ != this) return;
  // The stage takes a reference first, so a clip that removes itself from within its own code is
  // not destroyed before that code returns.
  stage().keepUntilTurnEnds(node.shared_from_this());
  node.discard();
  node.parent_ = nullptr;
  std::erase(children_, node.shared_from_this());
}

void Clip::bringToTop(Node& node) {
  const auto found = std::ranges::find(children_, node.shared_from_this());
  // Moves one node to the end and keeps the others in order: A B C D with B raised becomes A C D
  // B.
  if (found != children_.end()) std::rotate(found, found + 1, children_.end());
}

TimerId Clip::after(Time delay, std::function<void()> action) {
  return stage().scheduler().addTimer(*this, delay, false, std::move(action));
}

TimerId Clip::every(Time interval, std::function<void()> action) {
  return stage().scheduler().addTimer(*this, interval, true, std::move(action));
}

void Clip::cancel(TimerId timer) { stage().scheduler().cancel(timer); }

void Clip::tween(Node& target, Tween tween, std::function<void()> onEnd) {
  stage().scheduler().addTween(*this, target, std::move(tween), std::move(onEnd));
}

void Clip::trace(const std::string& line) const {
  if (!isMiniature()) stage().platform().log(line);
}

Rect Clip::localBounds() const {
  Rect all;
  for (const auto& node : children_) all = all.united(node->bounds());
  return all;
}

Node* Clip::hitInside(Point local) {
  // A clip's own pictures never shadow its child clips: a highlight drawn over a dial must not take the dial's taps.
  bool onPicture = false;
  // Front to back, the reverse of drawing, so the topmost child clip wins. With mouseChildren off,
  // a hit on a child clip counts as a hit on this clip.
  for (const auto& node : children_ | std::views::reverse) {
    Node* hit = node->hitAt(local);
    if (!hit) continue;
    if (mouseChildren && hit->symbol().hasTimeline()) return hit;
    onPicture = true;
  }
  return onPicture && mouseEnabled ? this : nullptr;
}

bool Clip::isAnimating(const Node& node) const {
  return playing_ && node.placement_ && node.placement_->poses.size() > 1;
}

void Clip::drawInside(const DrawItem& context, DisplayList& list) const {
  DrawItem inner = context;
  for (const auto& node : children_) {
    // Worked out afresh from `context` for each child, so one moving child does not mark its
    // siblings, while a moving parent marks all below it.
    inner.moving = context.moving || isAnimating(*node);
    node->draw(inner, list);
  }
}

void Clip::joinDisplay() {
  Node::joinDisplay();
  for (const auto& node : std::vector(children_)) {
    if (isOnDisplay() && node->life_ == Life::made) node->joinDisplay();
  }
}

void Clip::discard() {
  Node::discard();
  playing_ = false;
  // The children stay in the list and are only discarded with their parent; the destructor cuts
  // their pointers back to it.
  for (const auto& node : std::vector(children_)) node->discard();
}

Button::Button(const Origin& origin) : Clip(origin) {
  enum Look { up = 1, over, down };
  mouseChildren = false;
  handCursor = true;
  stop();
  listen(Event::out, "look", [this] { gotoAndStop(up); });
  listen(Event::over, "look", [this] { gotoAndStop(over); });
  listen(Event::down, "look", [this] { gotoAndStop(down); });
  // After a release the pointer is still over the button, hence the over look. A button with fewer
  // than three frames shows its last one for the looks it lacks, as moveTo clamps.
  listen(Event::up, "look", [this] { gotoAndStop(over); });
}

void onceTapped(Clip& part, std::function<void()> action) {
  part.handCursor = true;
  part.listen(Event::click, "once", [&part, action = std::move(action)] {
    part.unlisten(Event::click, "once");
    part.handCursor = false;
    action();
  });
}

int numberOf(const Node& node, std::size_t prefixLength) {
  // With prefixLength 1, "i12" gives 12. A name with nothing after the prefix, or no digits there,
  // gives 0.
  return node.name().size() > prefixLength ? std::atoi(node.name().c_str() + prefixLength) : 0;
}

}  // namespace quillmoor
