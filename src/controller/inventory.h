#pragma once

#include <array>
#include <functional>
#include <string>

#include "controller/level_table.h"
#include "stage/clip.h"
#include "stage/save_record.h"

namespace quillmoor {

// An inventory slot. Frame N shows item N.
class containermc : public Clip {
 public:
  using Clip::Clip;

  std::string strName;  // the id of the item that it holds, as in "i12"
  bool placed = false;  // it holds an item
  Point home;

  int item() const { return currentFrame(); }
  void hold(int item);
  void release();

 protected:
  void onFrame(int) override { stop(); }
};

// The column of slots and its mirror in the save record. Slots stay where they are; items move between them.
class Inventory {
 public:
  static constexpr int kSlots = 49;

  // `controller` must stand at the game set-up frame, and stay on the game's frames while this is in use.
  Inventory(Clip& controller, const LevelTable& table, SaveRecord& record);

  // Fills the slots from a saved game's record, or empties both for a fresh game.
  void hideinventary();
  const std::array<containermc*, kSlots>& slots() const { return slots_; }

  // The first free slot, or null.
  containermc* checkEmpyplace() const;
  void put(containermc& slot, int item);
  // Where a flight to the slot ends, in the controller's coordinates.
  Point flightTarget(const containermc& slot) const;
  // Takes the item out, if it is held, and closes the gap.
  void visiblefalse(int item);
  void takeOut(containermc& slot);

  // The slot that is hidden because its item's inner view is open, or was open last.
  containermc* lastobj = nullptr;

 private:
  // Closes the first gap.
  void rearrange();
  // Rewrites all slot records.
  void restore();
  void write(const containermc& slot);
  int savedItem(const containermc& slot) const;
  // Scrolls the column to a share of its length.
  void update(double fraction);

  Clip& controller_;
  const LevelTable& table_;
  SaveRecord& record_;
  Clip& panel_;
  Clip& column_;
  std::array<containermc*, kSlots> slots_{};
  double columnHeight_;
  double nums_ = 0;  // the offset that the column is moving to
};

}  // namespace quillmoor
