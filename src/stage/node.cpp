/*
 * Carries what nodes of every kind share: placing, listeners, hit testing, drawing, and joining
 * and leaving the display. Hit tests and drawing walk down the tree, each node applying its crop
 * and its own transform before it hands over to hitInside() or drawInside(). Handlers may change
 * the tree or the listeners while they run, so notices check the node's state again before each
 * call.
 */
#include "stage/node.h"

#include <algorithm>
#include <utility>

#include "stage/clip.h"
#include "stage/module.h"
#include "stage/stage.h"

namespace quillmoor {

Node::Node(const Origin& origin)
    : id_(origin.module.stage().nextNodeId()),
      module_(origin.module),
      symbol_(origin.symbol),
      miniature_(origin.miniature) {}

Stage& Node::stage() const { return module_.stage(); }

bool Node::isWithin(const Node& ancestor) const {
  return this == &ancestor || (parent_ && parent_->isWithin(ancestor));
}

// Replaces the whole shape, so a placed turn or skew is lost, and leaves `scale` to multiply the
// result. Natural bounds of 50 by 20 stretched to 100 by 20 give factors 2 and 1. Empty bounds
// change nothing, which avoids a division by zero.
void Node::stretchTo(double width, double height) {
  const Rect natural = localBounds();
  if (!natural.empty()) shape_ = Matrix::scaling(width / natural.width, height / natural.height);
}

// Splits the matrix, so that code can move or scale the node without losing its placed shape.
// `scale` is left alone.
void Node::takePose(const Pose& pose) {
  position = pose.matrix.origin();
  shape_ = pose.matrix.linear();
  alpha = pose.alpha;
}

// The shape applies first, then the scale, then the position.
Matrix Node::transform() const { return Matrix{scale, 0, 0, scale, position.x, position.y} * shape_; }

Matrix Node::stageTransform() const { return parent_ ? parent_->stageTransform() * transform() : transform(); }

Rect Node::bounds() const {
  const Rect whole = transform() * localBounds();
  return placement_ && placement_->crop ? whole.intersected(*placement_->crop) : whole;
}

Point Node::pointerPosition() const {
  // A transform without an inverse, as at scale 0, gives the position in stage units.
  return stageTransform().inverse().value_or(Matrix{}) * stage().pointer().position();
}

void Node::startDrag(std::optional<Rect> within) { stage().pointer().startDrag(*this, within); }

void Node::stopDrag() { stage().pointer().stopDrag(*this); }

void Node::listen(Event event, std::string_view name, Handler handler) {
  const bool armed = std::ranges::any_of(
      listeners_, [&](const auto& listener) { return listener->event == event && listener->name == name; });
  if (!armed) listeners_.push_back(std::make_shared<Listener>(Listener{event, std::string(name), std::move(handler)}));
}

void Node::listen(Event event, std::string_view name, std::function<void()> handler) {
  listen(event, name, [handler = std::move(handler)](Node&) { handler(); });
}

void Node::unlisten(Event event, std::string_view name) {
  std::erase_if(listeners_, [&](const auto& listener) { return listener->event == event && listener->name == name; });
}

bool Node::listensFor(Event event) const {
  return std::ranges::any_of(listeners_, [&](const auto& listener) { return listener->event == event; });
}

void Node::notify(Event event, Node& target) {
  // Handlers add and remove listeners: go by a copy, and skip those that have been removed meanwhile.
  for (const auto& listener : std::vector(listeners_)) {
    // Asked again for each listener: once a handler has discarded the node, the rest stay silent.
    if (listener->event != event || !isOnDisplay()) continue;
    // Compares pointers and not names, so a listener removed and armed again under its old name
    // waits for the next notice.
    if (std::ranges::find(listeners_, listener) != listeners_.end()) listener->handler(target);
  }
}

Node* Node::hitAt(Point point) {
  if (!visible || miniature_ || (!mouseEnabled && !mouseChildren)) return nullptr;
  // The crop is in the parent's coordinates, as `point` still is here.
  if (placement_ && placement_->crop && !placement_->crop->contains(point)) return nullptr;
  const auto toLocal = transform().inverse();
  // A node squashed flat has no inverse and cannot be hit.
  return toLocal ? hitInside(*toLocal * point) : nullptr;
}

Node* Node::hitInside(Point local) { return mouseEnabled && localBounds().contains(local) ? this : nullptr; }

void Node::draw(DrawItem context, DisplayList& list) const {
  if (!visible || alpha <= 0) return;
  // Must come before the node's own transform joins the matrix, because the crop is in the
  // parent's coordinates.
  if (placement_ && placement_->crop) context.crop = context.crop.intersected(context.matrix * *placement_->crop);
  context.matrix = context.matrix * transform();
  context.alpha *= alpha;
  context.moving = context.moving || stage().scheduler().isScaling(*this);
  // The halo goes into the list first and so lies behind the picture. Inside an ancestor's halo
  // pass a glowing node adds no second halo.
  if (glow && !context.glow) {
    DrawItem halo = context;
    halo.glow = true;
    drawInside(halo, list);
  }
  drawInside(context, list);
}

void Node::joinDisplay() {
  // Set before the notice, since notify() passes over nodes that are not shown. discard() notifies
  // first for the same reason.
  life_ = Life::shown;
  notify(Event::added, *this);
}

void Node::discard() {
  // The flag is set before the handlers run, so a handler that removes the node again causes no
  // second notice.
  if (!std::exchange(removalNoticed_, true)) notify(Event::removed, *this);
  life_ = Life::discarded;
}

}  // namespace quillmoor
