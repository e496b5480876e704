#include "scenes/families.h"
#include "scenes/scene_object.h"

namespace quillmoor {
namespace {

class BoardView : public RevealClip {
 public:
  BoardView(const Origin& origin, Level& level, const BoardViewRow& row)
      : RevealClip(origin, level, row.reveal), row_(row) {}

 private:
  bool isDone() const override { return data().flag(table().board->solved); }

  void arm() override {
    if (row_.hasTiles) TileBoard::showStart(*this, table().board->rules);
  }

  void finish() override {
    RevealClip::finish();
    if (!row_.endTap.empty() && !data().flag(row_.endTap)) onceTapped(*this, [this] { puzfun(); });
  }

  // The tap on the finished board.
  void puzfun() {
    raise(row_.endTap);
    // The end clip starts on entering the first room, so from a view that stands in that room it is entered afresh.
    controller().reenter("main1");
  }

  const BoardViewRow& row_;
};

}  // namespace

void bindRow(Module& module, Level& level, const BoardViewRow& row) {
  const Contract contract = module.bind<BoardView>(row.symbol, level, row);
  RevealClip::check(contract, level, row.reveal, {row.endTap});
  contract.expect(level.table.board.has_value(), "shows a board that the level lacks");
  if (level.table.board && row.hasTiles) TileBoard::check(contract, level.table.board->rules);
}

}  // namespace quillmoor
