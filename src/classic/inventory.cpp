/*
 * Handles the items on the inventory board: a press picks one up, and a release offers it to the
 * drop targets of the current view. Between the two, objmc_ holds the dragged item and home_ its
 * place on the board. An item with a close-up view also opens that view when pressed, and
 * close_fun leads back from it.
 */
#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "classic/level_root.h"
#include "classic/scene_clip.h"

namespace quillmoor::classic {

void LevelRoot::armInventory() {
  for (const Item& each : table_.items) {
    Clip& item = boardItem(each.name);
    item.visible = false;
    item.listen(Event::down, "fun_drag", [this, &item] { fun_drag(item); });
  }
  listen(Event::up, "fun_drop", [this] { fun_drop(); });
}

// A press on a held item. One that opens a view is dragged too, but hidden.
void LevelRoot::fun_drag(Clip& item) {
  // A second press during a drag would overwrite home_ with a place under way.
  if (objmc_) return;
  objmc_ = &item;
  home_ = item.position;
  const auto view = std::ranges::find(table_.itemViews, item.name(), &ItemView::item);
  // With its view already open the item is dragged in sight, and preFrame_ keeps the frame to
  // return to instead of the view's own.
  if (view != table_.itemViews.end() && currentLabel() != view->label) {
    preFrame_[view->item] = currentFrame();
    gotoAndStop(view->label);
    item.visible = false;
  }
  item.parent()->bringToTop(item);
  item.position = item.parent()->pointerPosition();
  item.startDrag();
}

void LevelRoot::fun_drop() {
  Clip* item = std::exchange(objmc_, {}).get();
  if (!item) return;
  item->stopDrag();
  const std::string& name = item->name();
  trace(fmt::format("{} {}", name.size(), name.substr(1)));
  // Walks a copy, so that the root's children may change while a target takes the item.
  for (const auto& node : std::vector(children())) {
    auto* target = dynamic_cast<DropTarget*>(node.get());
    if (!target || node->isMiniature() || target->view() != currentLabel()) continue;
    if (!item->overlaps(*node) || !target->wants(name)) continue;
    item->visible = false;
    target->take(name);
    break;
  }
  // Hit or miss, the item goes back to its place; only a hit hides it here.
  item->position = home_;
}

// Leaves an item's view.
void LevelRoot::close_fun(const ItemView& view) {
  boardItem(view.item).visible = !flag(view.usedUpBy);
  gotoAndStop(preFrame_[view.item]);
}

}  // namespace quillmoor::classic
