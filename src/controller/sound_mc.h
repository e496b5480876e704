#pragma once

#include "levelstate/data.h"
#include "stage/contract.h"

namespace quillmoor {

// The sound panel: switches for music and effects, and a volume slider. It hides itself when it is added to the
// display, and plays a copy of the music of its own. No level places it.
class soundMc : public Clip {
 public:
  soundMc(const Origin& origin, Data& data);
  static void check(const Contract& contract);

 private:
  // The set-up, when the panel is added to the display. Its listeners end with it.
  void born();
  // Applies the music setting.
  void Soundinit();
  // Shows the effects setting.
  void effectfun();
  void checkSlider();
  Clip& knob() const { return child("volumeslider").child("mc"); }

  Data& data_;
  Rect bounds_;      // where the knob can go
  double num1_ = 0;  // the slider value applied last
  Audio::Channel mySoundChanel_ = 0;
};

}  // namespace quillmoor
