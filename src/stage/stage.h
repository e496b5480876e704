#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/module.h"
#include "stage/platform.h"
#include "stage/pointer.h"
#include "stage/scheduler.h"

namespace quillmoor {

// The display, its clock, its pointer and the loaded modules.
//
// Everything happens in turns: one pointer event, one timer or one frame of a module. When a turn ends, the clips that
// listen for its end are told, the save records that it changed are written, and what it discarded or unloaded is
// destroyed.
class Stage {
 public:
  Stage(Platform platform, Programs programs);
  ~Stage();

  // What the window shows, in stage units. Whatever lies outside it is neither drawn nor pressed.
  Rect view = kStageRect;

  const Platform& platform() const { return platform_; }
  Clip& display() const { return *modules_.front()->root(); }
  Pointer& pointer() { return pointer_; }
  Scheduler& scheduler() { return scheduler_; }
  DisplayList displayList() const;

  // Throws ContentError. The module lives until it is unloaded.
  Module& addModule(std::string path, Library library);
  const std::vector<std::unique_ptr<Module>>& modules() const { return modules_; }
  void stopAllSounds();

  Time now() const { return scheduler_.now(); }
  // Runs every frame and timer of that span, in order.
  void advance(Time span);
  // As advance, for time measured by a real clock: what a stall or a suspend took is skipped, not made up for.
  void catchUp(Time span);
  // How long nothing will change by itself: zero while a tween runs, none if nothing is pending at all.
  std::optional<Time> idleFor() const;

  void runTurn(const std::function<void()>& turn);
  void broadcast(Event event);
  void keepUntilTurnEnds(std::shared_ptr<Node> node) { discarded_.push_back(std::move(node)); }
  std::uint64_t nextNodeId() { return ++lastNodeId_; }

 private:
  struct Due {
    Time time;
    Module* frameOf;  // null for a timer
  };

  std::optional<Due> nextDue() const;
  void showNextFrame(Module& module);

  Platform platform_;
  Programs programs_;
  std::uint64_t lastNodeId_ = 0;
  bool inTurn_ = false;
  std::vector<std::unique_ptr<Module>> modules_;  // the first holds nothing but the display's root
  Scheduler scheduler_;
  Pointer pointer_{*this};
  std::vector<std::shared_ptr<Node>> discarded_;
};

}  // namespace quillmoor
