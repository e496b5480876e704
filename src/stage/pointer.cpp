/*
 * Turns pointer input into node events, each input in a turn of the stage. A new position first
 * moves the dragged node, then finds the target, then updates the hover, and only then do press
 * and release events go out. Hovered, pressed and dragged nodes are kept as handles between turns,
 * so a discarded one reads as null.
 */
#include "stage/pointer.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "stage/clip.h"
#include "stage/stage.h"

namespace quillmoor {
namespace {

// Innermost first. Taken before any handler runs, since handlers change the tree.
std::vector<Node*> lineOf(Node* node) {
  std::vector<Node*> line;
  for (; node; node = node->parent()) line.push_back(node);
  return line;
}

// The line runs from the inside out, so this is the nearest node still alive when the inner ones
// have been discarded.
Node* innermostOf(const std::vector<Handle<Node>>& line) {
  const auto survivor = std::ranges::find_if(line, &Handle<Node>::get);
  return survivor == line.end() ? nullptr : survivor->get();
}

// With a null target the line is empty, so nothing is notified and the pointer is not followed.
void bubble(Event event, Node* target) {
  for (Node* node : lineOf(target)) node->notify(event, *target);
}

}  // namespace

void Pointer::move(Point point) {
  stage_.runTurn([&] { moveTo(point); });
}

void Pointer::down(Point point) {
  stage_.runTurn([&] {
    Node* target = moveTo(point);
    down_ = true;
    pressed_ = target;
    bubble(Event::down, target);
  });
}

void Pointer::up(Point point) {
  stage_.runTurn([&] {
    Node* target = moveTo(point);
    down_ = false;
    const Handle<Node> pressed = std::exchange(pressed_, {});
    bubble(Event::up, target);
    stage_.broadcast(Event::upAnywhere);
    // A click needs the release on the very node that was pressed. The handle reads as null if a
    // handler above has discarded that node, and then there is no click.
    if (target && target == pressed.get()) bubble(Event::click, target);
  });
}

void Pointer::lift() {
  stage_.runTurn([&] {
    present_ = false;
    hover(nullptr);
  });
}

void Pointer::leave() {
  // Forgotten before the hover ends, so that a later release cannot complete this press.
  down_ = false;
  pressed_ = {};
  lift();
  stage_.runTurn([&] { stage_.broadcast(Event::leave); });
}

Node* Pointer::targetAt(Point point) const {
  return stage_.view.contains(point) ? stage_.display().hitAt(point) : nullptr;
}

bool Pointer::showsHand() const { return std::ranges::any_of(lineOf(innermostOf(hovered_)), &Node::handCursor); }

void Pointer::startDrag(Node& node, std::optional<Rect> within) {
  // Keeps the distance between node and pointer, so the node does not jump. A node at x = 30
  // grabbed at 25 has offset 5; with the pointer at 40 it goes to 45.
  drag_ = {&node, node.position - dragPoint(node), within};
}

void Pointer::stopDrag(const Node& node) {
  // Another node may have taken over the drag, and that one goes on.
  if (drag_.node.get() == &node) drag_ = {};
}

void Pointer::refresh() {
  follow();
  // During a press, changes in the scene leave the hover alone; only pointer input updates it.
  if (present_ && !down_) hover(targetAt(position_));
}

// Kept on the stage, so that nothing can be dragged out of reach.
Point Pointer::dragPoint(const Node& node) const {
  const Point point = kStageRect.nearestTo(position_);
  return node.parent() ? node.parent()->stageTransform().inverse().value_or(Matrix{}) * point : point;
}

void Pointer::follow() {
  Node* node = drag_.node.get();
  if (!node) return;
  const Point wanted = dragPoint(*node) + drag_.offset;
  // `within` limits the node's position, not its edges.
  node->position = drag_.within ? drag_.within->nearestTo(wanted) : wanted;
}

Node* Pointer::moveTo(Point point) {
  position_ = point;
  present_ = true;
  // Before the hit test, as the dragged node may come to lie under the pointer or leave it.
  follow();
  Node* target = targetAt(point);
  hover(target);
  return target;
}

void Pointer::hover(Node* target) {
  Node* former = innermostOf(hovered_);
  if (target == former) return;
  const auto left = lineOf(former);
  const auto entered = lineOf(target);
  // Stored before the handlers run, so that whatever they ask about the hover gets the new state.
  hovered_.assign(entered.begin(), entered.end());
  bubble(Event::out, former);
  // Going from A to B, both inside P, A gets rollOut and B rollOver, while P gets neither. P does
  // get the bubbling out and over.
  for (Node* node : left) {
    if (std::ranges::find(entered, node) == entered.end()) node->notify(Event::rollOut, *node);
  }
  // Reversed, so that outer nodes are entered before the ones inside them.
  for (Node* node : entered | std::views::reverse) {
    if (std::ranges::find(left, node) == left.end()) node->notify(Event::rollOver, *node);
  }
  bubble(Event::over, target);
}

}  // namespace quillmoor
