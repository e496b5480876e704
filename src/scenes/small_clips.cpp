/*
 * Binds the small clips that need no row of their own: the pause overlay, which calls the
 * controller's `soundreset` through `resume`, and the optional language and cursor clips.
 */
#include "scenes/families.h"
#include "scenes/scene_object.h"
#include "stage/pause_overlay.h"

namespace quillmoor {
namespace {

void resume(Module& module) { module.root()->child<GameMc>("gameMc").soundreset(); }

class LanguageClip : public SceneObject {
 public:
  using SceneObject::SceneObject;

 private:
  void onFrame(int) override {
    handCursor = true;
    // The language setting itself picks the frame to show.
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
  PauseOverlay::bind(module, kPauseOverlay, resume);
  // The controller's `pauseMc` must be the very symbol bound above, or it would lack the overlay's
  // behaviour.
  module.require("GameMc").child("pauseMc", GameMc::kSetUpFrame).isSymbol(kPauseOverlay);
  // An empty name means that the level has no such clip.
  if (!scenes.languageClip.empty()) module.bind<LanguageClip>(scenes.languageClip, level);
  if (!scenes.cursorClip.empty()) module.bind<CursorClip>(scenes.cursorClip);
}

}  // namespace quillmoor
