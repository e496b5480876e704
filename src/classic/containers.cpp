/*
 * Covers the clips that need no dragged item and no answer: a tap takes an item, opens a container
 * by a step or turns a calendar page. What they change is kept as flags on the level's root, since
 * the clips themselves are made anew on each entry. Each bindRow ties a class to the symbol of its
 * row and states the frames and children that the class relies on.
 */
#include "classic/families.h"
#include "classic/scene_clip.h"

// What takes a plain tap: items that lie about, containers and the calendar.
namespace quillmoor::classic {
namespace {

class PickUp : public SceneClip {
 public:
  PickUp(const Origin& origin, const PickUpRow& row) : SceneClip(origin), row_(row) {}

 private:
  // The clip is itself the thing to take, so the tap that shows the item on the board hides the
  // whole clip.
  void onFrame(int) override { offer(*this, {row_.item}); }

  const PickUpRow& row_;
};

class Container : public SteppedClip {
 public:
  Container(const Origin& origin, const ContainerRow& row) : SteppedClip(origin, row.steps, row.outcome), row_(row) {}

 private:
  // The first step plays from frame 2; a later one plays on from where the step before it ended.
  void arm(const Step& step) override {
    const bool first = currentFrame() == 1;
    onceTapped(first ? *this : child(row_.handle), [this, &step, first] {
      // Raised before the clip plays, so a player who leaves halfway finds the step taken on
      // coming back.
      raise(step.flag);
      first ? gotoAndPlay(2) : play();
    });
  }

  void finish() override {
    SteppedClip::finish();
    if (row_.switchesOn.empty()) return;
    // The target may already stand waiting at its step, and raising a flag does not move it, so it
    // is told to look again. Nothing happens if the view has no such clip.
    if (auto* target = dynamic_cast<SteppedClip*>(root().findChild(row_.switchesOn))) target->catchUp();
  }

  const ContainerRow& row_;
};

class Calendar : public SceneClip {
 public:
  Calendar(const Origin& origin, const CalendarRow& row) : SceneClip(origin), row_(row) {}

 private:
  void onFrame(int page) override {
    stop();
    handCursor = true;
    // Goes round: with 12 pages, page 3 leads to 4 and page 12 to 12 % 12 + 1 = 1.
    listen(Event::click, "fun_click1", [this] { gotoAndStop(currentFrame() % row_.pages + 1); });
    if (const auto flag = row_.flagsOfPages.find(page); flag != row_.flagsOfPages.end()) raise(flag->second);
  }

  const CalendarRow& row_;
};

}  // namespace

void bindRow(Module& module, const Table&, const PickUpRow& row) { module.bind<PickUp>(row.symbol, row).frames(1); }

void bindRow(Module& module, const Table& table, const ContainerRow& row) {
  const Contract container = module.bind<Container>(row.symbol, row);
  SteppedClip::check(container, table, row.steps, row.outcome);
  // The second tap is awaited where the first step ends, so the handle must exist on that frame.
  if (row.steps.size() > 1) container.child(row.handle, row.steps.front().end);
}

void bindRow(Module& module, const Table&, const CalendarRow& row) {
  module.bind<Calendar>(row.symbol, row).frames(row.pages);
}

}  // namespace quillmoor::classic
