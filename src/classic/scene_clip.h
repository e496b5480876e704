#pragma once

#include <string>
#include <vector>

#include "classic/level_root.h"
#include "stage/contract.h"

namespace quillmoor::classic {

// A clip on one of the root's views. It is made anew on every entry, and restores itself from the flags. Its miniature
// looks as it does, and changes nothing.
class SceneClip : public Clip {
 public:
  using Clip::Clip;

 protected:
  LevelRoot& root() const { return LevelRoot::of(*this); }
  bool allHold(const Names& flags) const;
  // Does nothing for an empty name.
  void raise(const std::string& flag);
  // Hides `part` if the item has been taken, and lets one tap take it otherwise.
  void offer(Clip& part, const Reward& reward);
};

// A clip that opens in one step or two. It waits where a step begins, and passes on from there if the step has been
// taken. The steps end at the labels "end" and "end1".
class SteppedClip : public SceneClip {
 public:
  SteppedClip(const Origin& origin, std::vector<Step> steps, Outcome outcome)
      : SceneClip(origin), steps_(std::move(steps)), outcome_(std::move(outcome)) {}
  static void check(const Contract& clip, const Table& table, const std::vector<Step>& steps, const Outcome& outcome);

  // Passes on if the step at which it waits has been taken meanwhile.
  void catchUp();

 protected:
  // Null unless it stands where a step begins.
  const Step* awaited() const;
  virtual bool isTaken(const Step& step) const { return root().flag(step.flag); }
  virtual void arm(const Step& /*step*/) {}
  virtual void restore(const Step& step) { gotoAndStop(step.end); }
  // On the last frame.
  virtual void finish();

  void onFrame(int frame) override;

 private:
  const std::vector<Step> steps_;
  const Outcome outcome_;
};

// A child of the root on which items can be dropped.
class DropTarget {
 public:
  explicit DropTarget(const Place& place) : place_(place) {}
  virtual ~DropTarget() = default;

  const std::string& view() const { return place_.view; }
  virtual bool wants(const std::string& item) const = 0;
  // The item has left the board.
  virtual void take(const std::string& item) = 0;

 private:
  const Place& place_;
};

}  // namespace quillmoor::classic
