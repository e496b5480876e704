#pragma once

#include <memory>
#include <string>

#include "stage/node.h"

namespace quillmoor {

// A plain picture, or an area that draws nothing. It is never the target of a pointer event: its nearest clip is.
class Shape : public Node {
 public:
  explicit Shape(const Origin& origin) : Shape(origin, origin.symbol.picture) {}
  Shape(const Origin& origin, std::shared_ptr<const Picture> picture) : Node(origin), picture_(std::move(picture)) {}

  Rect localBounds() const override { return picture_ ? picture_->bounds : symbol().area; }

 protected:
  void drawInside(const DrawItem& context, DisplayList& list) const override;

  std::shared_ptr<const Picture> picture_;
};

// One line of text in a box. It takes no pointer input.
class TextField : public Shape {
 public:
  explicit TextField(const Origin& origin) : Shape(origin) { setInput(false); }

  const std::string& text() const { return picture_->source; }
  void setText(std::string text);
};

}  // namespace quillmoor
