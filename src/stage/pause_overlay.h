#pragma once

#include <string_view>

#include "stage/module.h"

namespace quillmoor {

// Empty on frame 1. On frame 2 it covers the level, until its button `MC` is tapped.
class PauseOverlay : public Clip {
 public:
  using Resume = void(Module&);

  PauseOverlay(const Origin& origin, Resume& resume) : Clip(origin), resume_(resume) {}
  static void bind(Module& module, std::string_view symbol, Resume& resume) {
    module.bind<PauseOverlay>(symbol, resume).frames(2).child("MC", 2);
  }

 private:
  void onFrame(int frame) override {
    stop();
    if (frame == 2) onceTapped(child("MC"), [this] { resetpause(); });
  }

  // The tap that resumes.
  void resetpause() {
    gotoAndStop(1);
    resume_(module());
  }

  Resume& resume_;
};

}  // namespace quillmoor
