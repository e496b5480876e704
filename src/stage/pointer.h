#pragma once

#include <optional>
#include <vector>

#include "stage/node.h"

namespace quillmoor {

// The one stream of mouse and touch input. Points are in stage units; each call is a turn of its own.
class Pointer {
 public:
  explicit Pointer(Stage& stage) : stage_(stage) {}

  void move(Point point);
  void down(Point point);
  void up(Point point);
  // A finger has come off the screen: it is over nothing any more.
  void lift();
  // The pointer has left the display, or its release has been lost.
  void leave();

  Point position() const { return position_; }
  bool isDown() const { return down_; }
  Node* targetAt(Point point) const;
  bool showsHand() const;

  void startDrag(Node& node, std::optional<Rect> within);
  void stopDrag(const Node& node);
  // Keeps a dragged node under the pointer and a resting mouse over the right node while the display changes.
  void refresh();

 private:
  struct Drag {
    Handle<Node> node;
    Point offset;
    std::optional<Rect> within;
  };

  Point dragPoint(const Node& node) const;
  void follow();
  Node* moveTo(Point point);
  void hover(Node* target);

  Stage& stage_;
  Point position_;
  bool present_ = false;
  bool down_ = false;
  std::vector<Handle<Node>> hovered_;  // the target and its ancestors, which may outlive it
  Handle<Node> pressed_;
  Drag drag_;
};

}  // namespace quillmoor
