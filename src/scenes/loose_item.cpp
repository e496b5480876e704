/*
 * Lets an item that lies in a scene be picked up: its clip stops, and offers itself or its child
 * `mc` through the shared `offer`, which also hides an item already taken.
 */
#include <fmt/core.h>

#include "scenes/families.h"
#include "scenes/scene_object.h"

namespace quillmoor {
namespace {

class LooseItem : public SceneObject {
 public:
  LooseItem(const Origin& origin, Level& level, const LooseItemRow& row) : SceneObject(origin, level), row_(row) {}

 private:
  void onFrame(int) override {
    stop();
    const std::string& taken = table().item(row_.item).taken;
    if (row_.tracesFlag) trace(fmt::format("Data.{}=={}", taken, data().flag(taken)));
    // A row can silence the level's pick-up sound but cannot add one.
    const PickUpTap tap{rules().looseTap.setsFlag, rules().looseTap.sounds && !row_.silent};
    offer(rules().looseItemsInChild ? child("mc") : *this, row_.item, tap);
  }

  const LooseItemRow& row_;
};

}  // namespace

void bindRow(Module& module, Level& level, const LooseItemRow& row) {
  const Contract contract = module.bind<LooseItem>(row.symbol, level, row);
  contract.expect(level.table.hasItem(row.item), "is an item that the level lacks");
  // `onFrame` asks for `mc` under the same house rule.
  if (level.rules.looseItemsInChild) contract.child("mc", 1);
}

}  // namespace quillmoor
