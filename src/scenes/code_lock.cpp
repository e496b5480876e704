#include "scenes/families.h"
#include "scenes/scene_object.h"

namespace quillmoor {
namespace {

class CodeLock : public RevealClip {
 public:
  CodeLock(const Origin& origin, Level& level, const CodeLockRow& row)
      : RevealClip(origin, level, row.reveal), row_(row) {}

 private:
  int count() const { return static_cast<int>(row_.answer.size()); }
  int answerOf(int number) const { return row_.answer[static_cast<std::size_t>(number - 1)]; }

  bool isDone() const override { return data().flag(row_.solved); }

  void arm() override {
    for (int number = 1; number <= count(); ++number) {
      Clip& dial = child(row_.dial, number);
      dial.gotoAndStop(1);
      dial.handCursor = true;
      dial.listen(Event::click, "clickFun7", [this, &dial] { clickFun7(dial); });
    }
  }

  // Dials that are still in sight on the open lock show its answer.
  void restore() override {
    for (int number = 1; number <= count(); ++number) child(row_.dial, number).gotoAndStop(answerOf(number));
    RevealClip::restore();
  }

  // A tap on a dial.
  void clickFun7(Clip& dial) {
    const bool wraps = rules().dialsWrap && dial.currentFrame() == dial.totalFrames();
    dial.gotoAndStop(wraps ? 1 : dial.currentFrame() + 1);
    clickFun71();
  }

  // The test, and the solve.
  void clickFun71() {
    if (!data().allHold(row_.gates)) return;
    for (int number = 1; number <= count(); ++number) {
      if (child(row_.dial, number).currentFrame() != answerOf(number)) return;
    }
    raise(row_.solved, row_.consumes);
    for (int number = 1; number <= count(); ++number) child(row_.dial, number).unlisten(Event::click, "clickFun7");
    revealAfter(kRevealDelay);
  }

  const CodeLockRow& row_;
};

}  // namespace

void bindRow(Module& module, Level& level, const CodeLockRow& row) {
  const Contract contract = module.bind<CodeLock>(row.symbol, level, row);
  RevealClip::check(contract, level, row.reveal, joined({row.gates, {row.solved}}));
  int number = 0;
  for (const int frame : row.answer) contract.child(row.dial + std::to_string(++number), 1).atLeastFrames(frame);
}

}  // namespace quillmoor
