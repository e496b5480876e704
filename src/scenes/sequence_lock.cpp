#include <fmt/core.h>

#include "scenes/families.h"
#include "scenes/scene_object.h"

namespace quillmoor {
namespace {

class SequenceLock : public RevealClip {
 public:
  SequenceLock(const Origin& origin, Level& level, const SequenceLockRow& row)
      : RevealClip(origin, level, row.reveal), row_(row) {}

 private:
  bool isDone() const override { return data().flag(row_.solved); }

  void arm() override {
    for (int number = 1; number <= row_.buttons; ++number) {
      Clip& button = child("n", number);
      button.stop();
      button.handCursor = true;
      button.listen(Event::down, "listenfun", [this, number] { listenfun(number); });
    }
  }

  // A press. A wrong one starts the order afresh without counting as its first.
  void listenfun(int number) {
    if (row_.pressedLook) {
      child("n", number).gotoAndStop(2);
      after(100ms, [this] { tymfun(); });
    }
    if (pressed_ == row_.order.size() || row_.order[pressed_] != number) {
      pressed_ = 0;
      return;
    }
    ++pressed_;
    trace(fmt::format("count=={}", pressed_ + 1));
    checkans();
  }

  // Takes the pressed look off the buttons.
  void tymfun() {
    if (currentFrame() != 1) return;
    for (int number = 1; number <= row_.buttons; ++number) child("n", number).gotoAndStop(1);
  }

  // The end test.
  void checkans() {
    if (pressed_ < row_.order.size() || !data().flag(row_.gate)) return;
    for (int number = 1; number <= row_.buttons; ++number) child("n", number).unlisten(Event::down, "listenfun");
    after(kRevealDelay, [this] { endfun(); });
  }

  // The solve. It counts even if the scene has been left meanwhile.
  void endfun() {
    raise(row_.solved, row_.consumes);
    revealAfter({});
  }

  const SequenceLockRow& row_;
  std::size_t pressed_ = 0;  // of the order, so far
};

}  // namespace

void bindRow(Module& module, Level& level, const SequenceLockRow& row) {
  const Contract contract = module.bind<SequenceLock>(row.symbol, level, row);
  RevealClip::check(contract, level, row.reveal, {row.gate, row.solved});
  contract.children("n", row.buttons, 1, row.pressedLook ? 2 : 1);
}

}  // namespace quillmoor
