#pragma once

#include <SDL_events.h>

#include <optional>
#include <utility>

#include "host/size.h"
#include "stage/pointer.h"

namespace quillmoor {

// Turns SDL's mouse and touch events into the stage's one pointer. Whichever presses first, the left button or a
// finger, has the pointer to itself until it lets go.
class Input {
 public:
  explicit Input(Pointer& pointer) : pointer_(pointer) {}

  // `window` is in the units of mouse events, which `toStage` maps to the stage's.
  void handle(const SDL_Event& event, Size window, const Matrix& toStage);

 private:
  using Finger = std::pair<SDL_TouchID, SDL_FingerID>;

  void onMotion(const SDL_MouseMotionEvent& event, Point point);
  void onButton(const SDL_MouseButtonEvent& event, Point point);
  void onFinger(const SDL_TouchFingerEvent& event, Point point);
  void onWindow(const SDL_WindowEvent& event);
  void leave();

  Pointer& pointer_;
  bool buttonDown_ = false;
  std::optional<Finger> finger_;
};

}  // namespace quillmoor
