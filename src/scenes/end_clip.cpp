#include "scenes/families.h"
#include "scenes/scene_object.h"

namespace quillmoor {
namespace {

// Plays the whole ending whenever its scene is entered with the trigger set.
class EndClip : public SceneObject {
 public:
  EndClip(const Origin& origin, Level& level, const EndClipRow& row) : SceneObject(origin, level), row_(row) {}

 private:
  void onFrame(int frame) override {
    if (frame == 1 && !data().flag(row_.trigger)) return stop();
    if (frame == 1) {
      play();
      after({}, [this] { holdLock(); });  // once the rest of the scene has been entered
    }
    if (frame < row_.last) return holdLock();
    lockInput(false);
    stop();
    endLevel();
  }

  // Taken again whenever it is found free: a neighbour that restores itself frees the same switch.
  void holdLock() {
    if (isOnDisplay() && controller().mouseChildren) lockInput(true);
  }

  const EndClipRow& row_;
};

}  // namespace

void bindRow(Module& module, Level& level, const EndClipRow& row) {
  checkFlags(module.bind<EndClip>(row.symbol, level, row).frames(row.last), level.data, {row.trigger});
}

}  // namespace quillmoor
