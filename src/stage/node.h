#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/library.h"
#include "stage/platform.h"

namespace quillmoor {

class Clip;
class Module;
class Node;
class Stage;

enum class Event {
  // These reach the target and then each of its ancestors.
  down,
  up,
  click,
  over,
  out,
  // These reach one node: the pointer has come to, or left, the node with all its descendants.
  rollOver,
  rollOut,
  // These reach every node on the display.
  upAnywhere,
  leave,
  turnEnd,  // after all else that a turn did
  // These concern the node itself.
  frame,
  added,
  removed,
};

// Where a node comes from. Behaviours pass it on to their base class unread.
struct Origin {
  Module& module;
  const Symbol& symbol;
  bool miniature = false;
};

// Anything on the display.
//
// A node that leaves the display is discarded for good, but it lives on, inert, to the end of the turn and for as long
// as one of its delays or tweens is pending. So a handler may discard the node it runs on and carry on, and callbacks
// may capture `this`. A reference kept from one turn to the next must be a Handle, unless it is to a child that stays.
class Node : public std::enable_shared_from_this<Node> {
 public:
  using Handler = std::function<void(Node& target)>;

  explicit Node(const Origin& origin);
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node() = default;

  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  const Symbol& symbol() const { return symbol_; }
  Module& module() const { return module_; }
  Stage& stage() const;
  Clip* parent() const { return parent_; }
  bool isMiniature() const { return miniature_; }
  bool isOnDisplay() const { return life_ == Life::shown; }
  bool isDiscarded() const { return life_ == Life::discarded; }
  // True for the node itself too.
  bool isWithin(const Node& ancestor) const;

  Point position;
  double scale = 1;  // on top of the size at which it was placed
  double alpha = 1;
  bool visible = true;
  bool glow = false;
  bool mouseEnabled = true;   // may be the target of pointer events
  bool mouseChildren = true;  // its children may be
  bool handCursor = false;

  void setInput(bool on) { mouseEnabled = mouseChildren = on; }
  void stretchTo(double width, double height);

  Matrix transform() const;
  Matrix stageTransform() const;
  // Bounds include hidden children.
  virtual Rect localBounds() const = 0;
  Rect bounds() const;  // in the parent's coordinates
  Rect stageBounds() const { return stageTransform() * localBounds(); }
  bool overlaps(const Node& other) const { return stageBounds().overlaps(other.stageBounds()); }

  Point pointerPosition() const;  // in the node's own coordinates
  // The node follows the pointer, its position kept inside `within`, until stopDrag or the start of another drag.
  void startDrag(std::optional<Rect> within = std::nullopt);
  void stopDrag();

  // A handler is known by its name: arming it a second time changes nothing.
  void listen(Event event, std::string_view name, Handler handler);
  void listen(Event event, std::string_view name, std::function<void()> handler);
  void unlisten(Event event, std::string_view name);
  bool listensFor(Event event) const;
  void notify(Event event, Node& target);

  // What a press at `point`, in the parent's coordinates, would reach: the target, or a picture that stands for its
  // nearest clip, or nothing.
  Node* hitAt(Point point);
  // `context` holds what the ancestors contribute.
  void draw(DrawItem context, DisplayList& list) const;

 protected:
  virtual Node* hitInside(Point local);
  virtual void drawInside(const DrawItem& context, DisplayList& list) const = 0;
  virtual void joinDisplay();
  virtual void discard();

 private:
  friend class Clip;
  friend class Stage;

  enum class Life { made, shown, discarded };

  struct Listener {
    Event event;
    std::string name;
    Handler handler;
  };

  void takePose(const Pose& pose);

  const std::uint64_t id_;
  Module& module_;
  const Symbol& symbol_;
  const bool miniature_;
  std::string name_;
  Clip* parent_ = nullptr;
  const Placement* placement_ = nullptr;  // null for a child added by code
  Matrix shape_;                          // the placed size, turn and skew
  Life life_ = Life::made;
  bool removalNoticed_ = false;  // a handler of the notice may remove the node again
  std::vector<std::shared_ptr<Listener>> listeners_;
};

// A reference to a node that reads as null once the node has been discarded.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* node) : node_(node ? node->weak_from_this() : std::weak_ptr<Node>()) {}

  T* get() const {
    const auto node = node_.lock();
    return node && !node->isDiscarded() ? static_cast<T*>(node.get()) : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::weak_ptr<Node> node_;
};

}  // namespace quillmoor
