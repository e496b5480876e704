#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/leaves.h"
#include "stage/node.h"
#include "stage/stage_time.h"
#include "stage/tween.h"

namespace quillmoor {

// A timeline of frames, numbered from 1, and the children that the current frame holds. A behaviour is a subclass that
// overrides onFrame; its constructor runs too early to reach children or to set timers.
class Clip : public Node {
 public:
  explicit Clip(const Origin& origin);
  ~Clip() override;

  int currentFrame() const { return frame_; }
  int totalFrames() const { return symbol().frames; }
  // The label of the current frame, or of the nearest labelled frame before it.
  std::string currentLabel() const;
  bool isPlaying() const { return playing_; }

  // A move makes the new children, runs the frame's action and then the new children's first actions. Moving to the
  // frame at which the clip stands runs no action. Frames out of range are clamped; an unknown label does nothing.
  void gotoAndStop(int frame) { moveTo(frame, false); }
  void gotoAndPlay(int frame) { moveTo(frame, true); }
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(std::string_view label);
  void nextFrame() { gotoAndStop(frame_ + 1); }
  void prevFrame() { gotoAndStop(frame_ - 1); }
  void stop() { playing_ = false; }
  void play() { gotoAndPlay(frame_); }

  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }  // back to front
  Node* findChild(std::string_view name) const;

  // Throws ContentError if there is none; a Contract rules that out when the module loads.
  template <class T = Clip>
  T& child(std::string_view name) const {
    if (T* found = dynamic_cast<T*>(findChild(name))) return *found;
    throw ContentError(symbol().name + " has no child '" + std::string(name) + "'");
  }
  // child("s", 3) is child("s3").
  Clip& child(std::string_view prefix, int number) const { return child(std::string(prefix) + std::to_string(number)); }

  // A child added by code stays above the placed ones, whatever the frame. A node can be added only once.
  void addChild(std::shared_ptr<Node> node);
  void removeChild(Node& node);
  void bringToTop(Node& node);

  // Delays, intervals and tweens belong to the module: they run on if this clip is discarded, and end with the module.
  TimerId after(Time delay, std::function<void()> action);
  TimerId every(Time interval, std::function<void()> action);
  void cancel(TimerId timer);
  void tween(Node& target, Tween tween, std::function<void()> onEnd = {});

  void trace(const std::string& line) const;

  Rect localBounds() const override;

 protected:
  // The frame's action: runs each time the clip comes to a frame.
  virtual void onFrame(int /*frame*/) {}

  Node* hitInside(Point local) override;
  void drawInside(const DrawItem& context, DisplayList& list) const override;
  void joinDisplay() override;
  void discard() override;

 private:
  friend class Module;
  friend class Stage;

  void moveTo(int frame, bool play);
  void layOut();
  std::shared_ptr<Node> makeChild(const Placement& placement);
  void runPendingActions();
  bool isAnimating(const Node& node) const;

  int frame_ = 1;
  bool playing_;
  bool actionPending_ = true;
  std::vector<std::shared_ptr<Node>> children_;
};

// A plain button: it shows its up, over and down looks by itself and takes the pointer as one piece.
class Button : public Clip {
 public:
  explicit Button(const Origin& origin);
};

// `part` shows the hand cursor and takes one tap.
void onceTapped(Clip& part, std::function<void()> action);

// The number in an instance name such as "i12".
int numberOf(const Node& node, std::size_t prefixLength = 1);

}  // namespace quillmoor
