#include "scenes/families.h"
#include "scenes/scene_object.h"

namespace quillmoor {
namespace {

class PauseOverlay : public SceneObject {
 public:
  using SceneObject::SceneObject;

 private:
  void onFrame(int frame) override {
    stop();
    if (frame == 2) onceTapped(child("MC"), [this] { resetpause(); });
  }

  void resetpause() {
    gotoAndStop(1);
    controller().soundreset();
  }
};

class LanguageClip : public SceneObject {
 public:
  using SceneObject::SceneObject;

 private:
  void onFrame(int) override {
    handCursor = true;
    gotoAndStop(data().langvar);
  }
};

// Only shows that it can be tapped: its instance name says where the tap leads.
class CursorClip : public Clip {
 public:
  using Clip::Clip;

 private:
  void onFrame(int) override { handCursor = true; }
};

}  // namespace

void bindSmallClips(Module& module, Level& level, const SceneTable& scenes) {
  constexpr std::string_view kPauseOverlay = "Symbol130_41";
  module.bind<PauseOverlay>(kPauseOverlay, level).frames(2).child("MC", 2);
  module.require("GameMc").child("pauseMc", GameMc::kSetUpFrame).isSymbol(kPauseOverlay);
  if (!scenes.languageClip.empty()) module.bind<LanguageClip>(scenes.languageClip, level);
  if (!scenes.cursorClip.empty()) module.bind<CursorClip>(scenes.cursorClip);
}

}  // namespace quillmoor
