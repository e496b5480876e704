/*
 * Defines the clips that accept dropped items and those that end a level, and ties each table row
 * to its clip. A drop has to pass wants() before take() acts on it. Whether a set is full is
 * worked out from the hit flags on the root, not from counters in the clips. Each bindRow overload
 * checks the content against the same row that its clip later works from.
 */
#include <algorithm>

#include "classic/families.h"
#include "classic/scene_clip.h"

// What takes a dropped item, and what ends the level.
namespace quillmoor::classic {
namespace {

class Target : public SteppedClip, public DropTarget {
 public:
  Target(const Origin& origin, const TargetRow& row)
      : SteppedClip(origin, row.steps, row.outcome), DropTarget(row.place), row_(row) {}

 private:
  // Only the item whose hit flag belongs to the awaited step fits. With no step waiting, every
  // item is refused.
  bool wants(const std::string& item) const override { return awaited() && awaited()->flag == hitFlag(item); }

  void take(const std::string& item) override {
    raise(hitFlag(item));
    row_.jumps ? catchUp() : play();
  }

  const TargetRow& row_;
};

class SocketSet : public SteppedClip, public DropTarget {
 public:
  // The one step has an empty flag because no single flag means a full set; isTaken() answers from
  // the item flags instead.
  SocketSet(const Origin& origin, const SocketSetRow& row)
      : SteppedClip(origin, {{"", row.end}}, row.outcome), DropTarget(row.place), row_(row) {}

 private:
  bool isFilled(const std::string& item) const { return root().flag(hitFlag(item)); }
  bool isFull() const {
    // A row without items would count as full at once.
    return std::ranges::all_of(row_.items, [this](const std::string& item) { return isFilled(item); });
  }
  void showSockets() {
    for (const std::string& item : row_.items) child(item).visible = isFilled(item);
  }

  bool isTaken(const Step&) const override { return isFull(); }
  void arm(const Step&) override { showSockets(); }
  void restore(const Step& step) override {
    showSockets();
    SteppedClip::restore(step);
  }

  bool wants(const std::string& item) const override { return awaited() && std::ranges::count(row_.items, item); }

  void take(const std::string& item) override {
    raise(hitFlag(item));
    showSockets();
    // With three items the first two drops only show their sockets; the third finds all flags up
    // and starts frame 2.
    if (isFull()) gotoAndPlay(2);
  }

  const SocketSetRow& row_;
};

class ButtonBox : public SceneClip, public DropTarget {
 public:
  ButtonBox(const Origin& origin, const ButtonBoxRow& row) : SceneClip(origin), DropTarget(row.place), row_(row) {}

 private:
  // The map's keys are both the items that fit and the names of the child clips that take them.
  bool wants(const std::string& item) const override { return row_.socketSymbols.contains(item); }

  void take(const std::string& item) override {
    raise(hitFlag(item));
    child(item).play();
  }

  const ButtonBoxRow& row_;
};

class ButtonSocket : public SteppedClip {
 public:
  ButtonSocket(const Origin& origin, const ButtonBoxRow& box, const std::string& item)
      : SteppedClip(origin, {{hitFlag(item), box.socketEnd}}, {}), box_(box) {}

 private:
  // Flags go up at the drop, so the last one may already be set while another socket is still
  // playing. Whichever socket finishes with all flags set moves the root; a miniature never does.
  void finish() override {
    const auto isFilled = [this](const auto& socket) { return root().flag(hitFlag(socket.first)); };
    if (!isMiniature() && std::ranges::all_of(box_.socketSymbols, isFilled)) root().gotoAndStop(box_.leadsTo);
  }

  const ButtonBoxRow& box_;
};

// Plays as soon as it is shown.
class EndClip : public SceneClip {
 public:
  using SceneClip::SceneClip;

 protected:
  void onFrame(int frame) override {
    // A miniature reaches its last frame without ending the level.
    if (frame == totalFrames() && !isMiniature()) root().removeAllFun();
  }
};

class ExitDoor : public EndClip, public DropTarget {
 public:
  ExitDoor(const Origin& origin, const ExitDoorRow& row) : EndClip(origin), DropTarget(row.place), row_(row) {}

 private:
  // It opens whenever its page or its close-up is shown after the key has been used, so walking away from it loses
  // nothing.
  void onFrame(int frame) override {
    // A key counts as used once it has been taken and no longer shows on the board.
    const bool keyIsUsed = root().flag(takenFlag(row_.key)) && !root().boardItem(row_.key).visible;
    if (frame == 1 && (!keyIsUsed || isMiniature())) stop();
    EndClip::onFrame(frame);
  }

  bool wants(const std::string& item) const override { return item == row_.key; }
  // Only goes to the door's page; opening is left to onFrame() there.
  void take(const std::string&) override { root().gotoAndStop(row_.page); }

  const ExitDoorRow& row_;
};

void checkPlace(Module& module, const Place& place, const std::string& symbol) {
  const Contract root = module.requireRoot();
  root.child(place.name, root.frameOf(place.view)).isSymbol(symbol);
}

}  // namespace

void bindRow(Module& module, const Table& table, const TargetRow& row) {
  SteppedClip::check(module.bind<Target>(row.symbol, row), table, row.steps, row.outcome);
  checkPlace(module, row.place, row.symbol);
}

void bindRow(Module& module, const Table& table, const SocketSetRow& row) {
  const Contract set = module.bind<SocketSet>(row.symbol, row);
  // The step list must stay equal to the one the SocketSet constructor builds, or the check covers
  // something else.
  SteppedClip::check(set, table, {{"", row.end}}, row.outcome);
  for (const std::string& item : row.items) set.child(item, 1);
  checkPlace(module, row.place, row.symbol);
}

void bindRow(Module& module, const Table& table, const ButtonBoxRow& row) {
  const Contract box = module.bind<ButtonBox>(row.symbol, row).frames(1);
  for (const auto& [item, symbol] : row.socketSymbols) {
    box.child(item, 1).isSymbol(symbol);
    SteppedClip::check(module.bind<ButtonSocket>(symbol, row, item), table, {{hitFlag(item), row.socketEnd}}, {});
  }
  checkPlace(module, row.place, row.symbol);
}

void bindRow(Module& module, const Table&, const ExitDoorRow& row) {
  module.bind<ExitDoor>(row.symbol, row).frames(row.last);
  checkPlace(module, row.place, row.symbol);
  // The door appears on its page under the same instance name, and that one is checked too.
  checkPlace(module, {row.page, row.place.name}, row.symbol);
}

void bindRow(Module& module, const Table&, const EndClipRow& row) { module.bind<EndClip>(row.symbol).frames(row.last); }

}  // namespace quillmoor::classic
