/*
 * Shows which of a row's pieces have been taken and acts once the set is complete, either raising
 * the gate or offering an item through the shared pick-up.
 */
#include "scenes/families.h"
#include "scenes/scene_object.h"

namespace quillmoor {
namespace {

class PieceView : public SceneObject {
 public:
  PieceView(const Origin& origin, Level& level, const PieceViewRow& row) : SceneObject(origin, level), row_(row) {}

 private:
  void onFrame(int) override {
    stop();
    const Flags taken = table().takenFlags(row_.pieces);
    // Item 0 means no gift: the pieces are then the clip's own `a` children, and no tap is needed.
    // Otherwise they are `s` children inside `mc`.
    if (!row_.gives) {
      if (showPieces(*this, "a", taken, data())) raise(row_.gate);
    } else if (showPieces(child("mc"), "s", taken, data())) {
      offer(child("mc"), row_.gives, rules().rewardTap);
    }
  }

  const PieceViewRow& row_;
};

}  // namespace

void bindRow(Module& module, Level& level, const PieceViewRow& row) {
  const Contract contract = module.bind<PieceView>(row.symbol, level, row);
  const int pieces = static_cast<int>(row.pieces.size());
  if (row.gives) {
    contract.child("mc", 1).children("s", pieces, 1);
  } else {
    contract.children("a", pieces, 1);
  }
  checkFlags(contract, level.data, {row.gate});
}

}  // namespace quillmoor
