#pragma once

#include <deque>
#include <string>

#include "pack/element.h"

namespace quillmoor::pack {

// A <scene>, or a <closeup> somewhere inside one.
struct View {
  const Element* element;
  const View* parent;  // where its button lies; null for a scene
  Matrix toScene;      // from the coordinates in which the element stands

  const std::string& label() const { return element->get("label"); }
  const View& scene() const { return parent ? parent->scene() : *this; }
  // Such a close-up shows its <near> alone, and nothing of the scene.
  bool hasOwnDrawing() const { return element->get("camera", "") == "none"; }
  // From the scene's coordinates to the stage's, for a view that fills `window`.
  Matrix camera(const Rect& window) const;
};

class Views {
 public:
  void addScene(const Element& scene) { add(scene, nullptr, {}); }

  const std::deque<View>& all() const { return views_; }
  const View* find(const std::string& label) const;

 private:
  void add(const Element& element, const View* parent, const Matrix& toScene);
  void search(const Element& element, const View& owner, const Matrix& toScene);

  std::deque<View> views_;
};

}  // namespace quillmoor::pack
