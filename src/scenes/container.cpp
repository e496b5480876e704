/*
 * A container that one tap opens, once its pieces allow it. The tap raises the solved flag, then
 * starts the reveal.
 */
#include "scenes/families.h"
#include "scenes/scene_object.h"

namespace quillmoor {
namespace {

class Container : public RevealClip {
 public:
  Container(const Origin& origin, Level& level, const ContainerRow& row)
      : RevealClip(origin, level, row.reveal), row_(row) {}

 private:
  bool isDone() const override { return data().flag(row_.solved); }

  void arm() override {
    // While showPieces returns false no tap is listened for, so the container stays shut.
    if (!showPieces(*this, "a", table().takenFlags(row_.pieces), data())) return;
    // An empty handle name makes the whole clip the place to tap.
    onceTapped(row_.handle.empty() ? *this : child(row_.handle), [this] { puzfun(); });
  }

  // The tap that opens it.
  void puzfun() {
    raise(row_.solved);
    revealAfter({});
  }

  const ContainerRow& row_;
};

}  // namespace

void bindRow(Module& module, Level& level, const ContainerRow& row) {
  const Contract contract = module.bind<Container>(row.symbol, level, row);
  RevealClip::check(contract, level, row.reveal, {row.solved});
  contract.children("a", static_cast<int>(row.pieces.size()), 1);
  // The handle is checked only if the row names one.
  if (!row.handle.empty()) contract.child(row.handle, 1);
}

}  // namespace quillmoor
