/*
 * Collects scenes and the close-ups nested in them into one list, and works out the camera for
 * each. Adding a scene walks its element tree, multiplying transforms on the way down, so every
 * view keeps a matrix into scene coordinates that the camera later uses. Views point to elements
 * and to each other, so the elements must outlive them.
 */
#include "pack/views.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace quillmoor::pack {
namespace {

// The share of the window that a spot fills when no camera is given: it stays clear of the controls.
constexpr Point kFill{0.8, 0.72};

}  // namespace

Matrix View::camera(const Rect& window) const {
  if (!parent || hasOwnDrawing()) return {};
  const Rect spot = toScene * element->rect("spot");
  Point centre = spot.centre();
  double zoom = std::min(kFill.x * window.width / spot.width, kFill.y * window.height / spot.height);
  if (element->has("camera")) {
    const auto n = element->numbers("camera", 3, 3);
    centre = toScene * Point{n[0], n[1]};
    // The zoom is given in the element's own coordinates: 3 inside a group scaled by 2 becomes 1.5
    // in the scene.
    zoom = n[2] / std::hypot(toScene.a, toScene.b);
  }
  zoom = std::max(zoom, 1.0);
  // The camera never looks past the edge of the scene.
  const Point half{window.width / 2 / zoom, window.height / 2 / zoom};
  // At zoom 2 in a window 1000 wide, half.x is 250, leaving the centre 500 of play; a zoom below 1
  // would make this width negative.
  centre = Rect{window.x + half.x, window.y + half.y, window.width - 2 * half.x, window.height - 2 * half.y}.nearestTo(
      centre);
  return Matrix::translation(window.centre()) * Matrix::scaling(zoom, zoom) * Matrix::translation(centre * -1);
}

const View* Views::find(const std::string& label) const {
  const auto found = std::ranges::find(views_, label, &View::label);
  return found == views_.end() ? nullptr : &*found;
}

void Views::add(const Element& element, const View* parent, const Matrix& toScene) {
  if (const View* known = find(element.get("label"))) {
    element.fail(fmt::format("'{}' is already defined at {}", known->label(), known->element->where));
  }
  if (parent && parent->hasOwnDrawing()) element.fail("cannot stand inside a close-up that has no camera");
  if (parent) {
    element.allowOnly({"label", "frame", "spot", "camera", "name", "symbol", "above"});
  } else {
    element.allowOnly({"label", "frame"});
  }
  // A deque keeps this reference, and the parent pointers taken from it, valid while nested
  // close-ups are appended.
  search(element, views_.emplace_back(View{&element, parent, toScene}), toScene);
}

void Views::search(const Element& element, const View& owner, const Matrix& toScene) {
  for (const Element& child : element.children) {
    if (child.name == "closeup") {
      add(child, &owner, toScene * child.transform());
    } else if (!child.children.empty()) {
      search(child, owner, toScene * child.transform());
    }
  }
}

}  // namespace quillmoor::pack
