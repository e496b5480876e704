/*
 * Shows how far a drop puzzle has come, judging by the flags of the scene's drop rule. Some
 * targets stop at a label for each stage, and some lead on to a tile board on frame 2, which has a
 * solved flag of its own.
 */
#include "scenes/families.h"
#include "scenes/scene_object.h"

namespace quillmoor {
namespace {

// The controller's drop rule fills the sockets and moves the target on; the target only restores itself.
class DropTarget : public RevealClip {
 public:
  // The rule is dereferenced at once, so the scene must have one; bindRow checks for it.
  DropTarget(const Origin& origin, Level& level, const DropTargetRow& row)
      : RevealClip(origin, level, row.reveal, row.board ? 3 : 2), row_(row), rule_(*table().ruleAt(row.scene)) {}

 private:
  bool isDone() const override {
    // A rule without a completion flag is done when the flags of all its sockets are set.
    return rule_.completion.empty() ? data().allHold(rule_.socketFlags()) : data().flag(rule_.completion);
  }

  void arm() override {
    for (const Socket& socket : rule_.sockets) {
      if (!socket.child.empty()) child(socket.child).visible = data().flag(socket.flag);
    }
  }

  // With a board, filled sockets lead to frame 2 and not to the end, since the board may still be
  // unsolved.
  void restore() override { gotoAndStop(row_.board ? 2 : totalFrames()); }

  void onFrame(int frame) override {
    if (frame == 2 && row_.board) return setUpBoard(*row_.board);
    RevealClip::onFrame(frame);
    // The base class may have moved the clip on, and then the labels must not be tested for the
    // frame it left.
    if (currentFrame() == frame) waitForStage();
  }

  // A staged target stops at each waiting label, and passes on from one whose stage is already done.
  void waitForStage() {
    for (auto stage = rule_.sockets.begin(); stage != rule_.sockets.end(); ++stage) {
      if (stage->waitsAt.empty() || symbol().frameOf(stage->waitsAt) != currentFrame()) continue;
      stop();
      if (!data().flag(stage->flag)) return;
      // With the first of three stages done, the clip goes on from the first label to the second.
      // Each socket after a waiting one therefore needs a label too.
      return stage + 1 == rule_.sockets.end() ? restore() : gotoAndStop(stage[1].waitsAt);
    }
  }

  void setUpBoard(const SecondStage& board) {
    stop();
    // A board solved earlier is not set up again; the clip goes straight to its last frame.
    if (data().flag(board.solved)) return gotoAndStop(totalFrames());
    Clip& clip = child(board.clip);
    clip.gotoAndStop(board.clipFrame);
    // The callback keeps a reference to the board's row, which has to outlive the clip.
    const auto play = TileBoard::start(*this, clip, board.rules, data(), [this, &board] {
      raise(board.solved);
      revealAfter(board.delay);
    });
    if (!board.hasReset) return;
    child("reset").handCursor = true;
    child("reset").listen(Event::click, "resetfun", [play] { play->resetfun(); });
  }

  const DropTargetRow& row_;
  const DropRule& rule_;
};

void checkBoard(const Contract& target, const Level& level, const SecondStage& board) {
  const Contract clip = target.child(board.clip, 2).atLeastFrames(board.clipFrame);
  TileBoard::check(clip, board.rules, board.clipFrame);
  if (board.hasReset) target.child("reset", 2);
  checkFlags(target, level.data, {board.solved, board.rules.gate});
}

}  // namespace

void bindRow(Module& module, Level& level, const DropTargetRow& row) {
  const Contract contract = module.bind<DropTarget>(row.symbol, level, row);
  RevealClip::check(contract, level, row.reveal, {});
  if (row.board) checkBoard(contract, level, *row.board);
  const DropRule* rule = level.table.ruleAt(row.scene);
  contract.expect(rule, "stands in a scene that has no drop rule");
  // The last check reads the rule's target, so it cannot run without a rule.
  if (!rule) return;
  const Contract controller = module.require("GameMc");
  controller.child(rule->target, controller.frameOf(row.scene)).isSymbol(row.symbol);
}

}  // namespace quillmoor
