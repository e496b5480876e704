/*
 * Holds the clips that open when their dials stand at the answer. A Lock is a stepped clip with
 * dials of its own, while a Panel first has to be uncovered by its button and then shows a
 * PanelLock as its child on frame 2. Both test the dials after a tap and require their gate flags
 * too, and both raise the solved flag, from which they restore themselves on the next entry.
 */
#include "classic/families.h"
#include "classic/scene_clip.h"
#include "stage/dials.h"

namespace quillmoor::classic {
namespace {

constexpr std::string_view kDial = "c";
constexpr int kPanelLockFrame = 2;
constexpr int kPanelRewardFrame = 3;

class Lock : public SteppedClip {
 public:
  // The whole opening is a single step from frame 1 to row.end; bindRow checks the same step, so
  // the two must change together.
  Lock(const Origin& origin, const LockRow& row)
      : SteppedClip(origin, {{row.solved, row.end}}, row.outcome), row_(row), dials_(*this, kDial, row.answer) {}

 private:
  void arm(const Step&) override {
    handCursor = true;
    dials_.arm(false, [this] { fun_click1(); });
  }

  // The test after each tap on a dial. The dials keep turning once the lock is open, and a tap that leaves them at the
  // answer plays the opening again: its reward is offered only while it has not been taken.
  void fun_click1() {
    // Only a tap on a dial runs this test. If the dials already stand at the answer when the last
    // gate flag comes, nothing opens until they are turned away and back.
    if (!allHold(row_.gates) || !dials_.standAtAnswer()) return;
    gotoAndPlay(2);
    raise(row_.solved);
  }

  const LockRow& row_;
  const Dials dials_;
};

class Panel : public SteppedClip {
 public:
  // The first step counts as taken once the reward's alsoSets holds, the second once the lock is
  // solved. A panel that is solved but not emptied thus waits on frame 1 for its button, and then
  // passes over the lock from frame 2 to 3. Once it is emptied, it goes from 1 to 3 by itself.
  Panel(const Origin& origin, const PanelRow& row)
      : SteppedClip(origin, {{row.reward.alsoSets, kPanelLockFrame}, {row.solved, kPanelRewardFrame}},
                    {.rewards = {row.reward}}),
        row_(row) {}

 private:
  void arm(const Step& step) override {
    // The step that begins on frame 2 needs nothing here, because the PanelLock on that frame
    // moves the panel on.
    if (step.end == kPanelLockFrame) onceTapped(child(row_.button), [this] { gotoAndStop(kPanelLockFrame); });
  }

  const PanelRow& row_;
};

class PanelLock : public SceneClip {
 public:
  PanelLock(const Origin& origin, const PanelRow& row)
      : SceneClip(origin), row_(row), dials_(*this, kDial, row.answer) {}

 private:
  void onFrame(int) override {
    stop();
    handCursor = true;
    dials_.arm(false, [this] {
      if (!root().flag(row_.gate) || !dials_.standAtAnswer()) return;
      // Raised before the parent moves to frame 3, where this lock gives way to the reward.
      raise(row_.solved);
      parent()->gotoAndStop("end1");
    });
  }

  const PanelRow& row_;
  const Dials dials_;
};

}  // namespace

void bindRow(Module& module, const Table& table, const LockRow& row) {
  const Contract lock = module.bind<Lock>(row.symbol, row);
  SteppedClip::check(lock, table, {{row.solved, row.end}}, row.outcome);
  Dials::check(lock, kDial, row.answer);
}

void bindRow(Module& module, const Table&, const PanelRow& row) {
  const Contract panel = module.bind<Panel>(row.symbol, row).frames(kPanelRewardFrame).label("end1", kPanelRewardFrame);
  panel.child(row.button, 1);
  panel.child("lock", kPanelLockFrame).isSymbol(row.lockSymbol);
  panel.child(row.reward.item, kPanelRewardFrame);
  Dials::check(module.bind<PanelLock>(row.lockSymbol, row), kDial, row.answer);
}

}  // namespace quillmoor::classic
