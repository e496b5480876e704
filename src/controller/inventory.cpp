/*
 * Keeps the column of item slots packed from the top and copies its state into the save record.
 * Items move between fixed slots by a change of frame, and put() and takeOut() write the record as
 * part of the change. hideinventary() has to fill the slots before play uses them. The scroll
 * offset is shared: update() sets it and flightTarget() aims by it.
 */
#include "controller/inventory.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "stage/scrollbar.h"

namespace quillmoor {
namespace {

constexpr double kShownHeight = 450;
constexpr Point kFlightOffset{70, 70};

std::string keyOf(const containermc& slot) { return fmt::format("inven{}", numberOf(slot)); }

}  // namespace

void containermc::hold(int item) {
  placed = visible = true;
  gotoAndStop(item);
  strName = fmt::format("i{}", item);
}

// Leaves the frame and strName as they were, so item() means nothing until placed has been tested.
void containermc::release() {
  placed = visible = false;
  stopDrag();
  position = home;
}

Inventory::Inventory(Clip& controller, const LevelTable& table, SaveRecord& record)
    : controller_(controller),
      table_(table),
      record_(record),
      panel_(controller.child("mcContent")),
      column_(panel_.child("mcContainer")),
      columnHeight_(column_.bounds().height) {
  for (std::size_t index = 0; index < slots_.size(); ++index) {
    slots_[index] = &column_.child<containermc>(fmt::format("i{}", index + 1));
    slots_[index]->home = slots_[index]->position;
  }
  controller.child<Scrollbar>("mcScrollbar").setUp([this](double fraction) { update(fraction); });
}

void Inventory::hideinventary() {
  const bool isSavedGame = record_.has("saved");
  TextField& nameShown = controller_.child<TextField>("txtObject");
  for (containermc* slot : slots_) {
    slot->release();
    if (!isSavedGame) {
      write(*slot);
    } else if (const int item = savedItem(*slot)) {
      slot->hold(item);
    }
    slot->mouseChildren = false;
    slot->handCursor = true;
    // item() is read on each hover, so the name follows items that change slots.
    slot->listen(Event::over, "mouseOver",
                 [this, slot, &nameShown] { nameShown.setText(table_.item(slot->item()).name); });
    slot->listen(Event::out, "mouseOut", [&nameShown] { nameShown.setText(""); });
  }
}

// 0 unless the slot's record is whole and names an item of this level.
int Inventory::savedItem(const containermc& slot) const {
  const SaveList* values = record_.find<SaveList>(keyOf(slot));
  // Expects the layout of write(): true, true, item number, id. The size is tested before front(),
  // so the empty list of a free slot ends here.
  if (!values || values->size() < 4 || values->front() != SaveScalar(true)) return 0;
  const double* item = std::get_if<double>(&(*values)[2]);
  return item && *item >= 1 && *item <= static_cast<double>(table_.items.size()) ? static_cast<int>(*item) : 0;
}

containermc* Inventory::checkEmpyplace() const {
  const auto free = std::ranges::find(slots_, false, &containermc::placed);
  return free == slots_.end() ? nullptr : *free;
}

void Inventory::put(containermc& slot, int item) {
  slot.hold(item);
  write(slot);
}

Point Inventory::flightTarget(const containermc& slot) const {
  // Aims by the offset the column is moving to, so a flight begun during a scroll still meets its
  // slot: home 180 and offset -100 give y = 150.
  return Point{panel_.position.x, nums_ + slot.home.y} + kFlightOffset;
}

void Inventory::visiblefalse(int item) {
  const auto holder =
      std::ranges::find_if(slots_, [&](const containermc* slot) { return slot->placed && slot->item() == item; });
  if (holder != slots_.end()) takeOut(**holder);
}

void Inventory::takeOut(containermc& slot) {
  slot.release();
  rearrange();
}

void Inventory::rearrange() {
  for (std::size_t index = 0; index + 1 < slots_.size(); ++index) {
    containermc& slot = *slots_[index];
    containermc& next = *slots_[index + 1];
    if (slot.placed) continue;
    // Two free slots in a row end the pass: with A, gap, C, D, free, first C and then D move up
    // one, and the rest is left alone.
    if (!next.placed) break;
    slot.hold(next.item());
    // hold() makes the slot visible, but an item hidden for its inner view must stay hidden, and
    // lastobj has to follow it.
    slot.visible = next.visible;
    if (!slot.visible) lastobj = &slot;
    next.release();
  }
  restore();
}

void Inventory::restore() {
  for (const containermc* slot : slots_) {
    write(*slot);
    if (slot->placed)
      controller_.trace(fmt::format("sssssssssssssssssssss true,true,{},{}", slot->item(), slot->strName));
  }
}

void Inventory::write(const containermc& slot) {
  record_.set(keyOf(slot),
              slot.placed ? SaveList{true, true, static_cast<double>(slot.item()), slot.strName} : SaveList{});
}

void Inventory::update(double fraction) {
  // Rounded to a whole number: a column 1450 high at fraction 0.5 moves to -500.
  nums_ = -std::floor((columnHeight_ - kShownHeight) * fraction + 0.5);
  controller_.tween(column_, {.duration = 500ms, .path = {{column_.position.x, nums_}}, .ease = Ease::exponentialOut});
}

}  // namespace quillmoor
