/*
 * A lock of dials that opens once its gate flags hold and the dials stand at the answer. Each tap
 * on a dial runs the whole test again.
 */
#include "scenes/families.h"
#include "scenes/scene_object.h"
#include "stage/dials.h"

namespace quillmoor {
namespace {

class CodeLock : public RevealClip {
 public:
  CodeLock(const Origin& origin, Level& level, const CodeLockRow& row)
      : RevealClip(origin, level, row.reveal), row_(row), dials_(*this, row.dial, row.answer) {}

 private:
  bool isDone() const override { return data().flag(row_.solved); }

  void arm() override {
    dials_.arm(rules().dialsWrap, [this] { clickFun71(); });
  }

  // The test after each tap on a dial, and the solve.
  void clickFun71() {
    if (!data().allHold(row_.gates) || !dials_.standAtAnswer()) return;
    // The flag is raised before the delayed reveal, so isDone already holds during the delay.
    raise(row_.solved, row_.consumes);
    // The dials are released first, so that a tap during the delay cannot turn them or solve the
    // lock twice.
    dials_.disarm();
    revealAfter(kRevealDelay);
  }

  const CodeLockRow& row_;
  const Dials dials_;
};

}  // namespace

void bindRow(Module& module, Level& level, const CodeLockRow& row) {
  const Contract contract = module.bind<CodeLock>(row.symbol, level, row);
  RevealClip::check(contract, level, row.reveal, joined({row.gates, {row.solved}}));
  Dials::check(contract, row.dial, row.answer);
}

}  // namespace quillmoor
