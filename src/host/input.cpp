/*
 * Sorts SDL events by kind, maps their positions to the stage and drives the one Pointer.
 * buttonDown_ and finger_ record who holds it and are never both set, since the button's handler
 * gives way to a finger and the finger's to the button.
 */
#include "host/input.h"

namespace quillmoor {

void Input::handle(const SDL_Event& event, Size window, const Matrix& toStage) {
  const auto at = [&](double x, double y) { return toStage * Point{x, y}; };
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return onMotion(event.motion, at(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return onButton(event.button, at(event.button.x, event.button.y));
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // SDL gives touch positions as fractions of the window: 0.25 in a window 800 wide is 200.
      return onFinger(event.tfinger, at(event.tfinger.x * window.width, event.tfinger.y * window.height));
    case SDL_WINDOWEVENT:
      return onWindow(event.window);
  }
}

// SDL reports each touch a second time as a mouse event, and can do the reverse. The copies are dropped.
void Input::onMotion(const SDL_MouseMotionEvent& event, Point point) {
  if (event.which == SDL_TOUCH_MOUSEID || finger_) return;
  const bool releaseWasLost = buttonDown_ && !(event.state & SDL_BUTTON_LMASK);
  if (releaseWasLost) leave();
  pointer_.move(point);
}

void Input::onButton(const SDL_MouseButtonEvent& event, Point point) {
  if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT || finger_) return;
  const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
  // A second press means that the first one's release was lost, so the old press is abandoned and
  // this one starts afresh.
  if (pressed && buttonDown_) leave();
  // Drops a release whose press was never passed on, for example one made while a finger held the
  // pointer.
  if (pressed == buttonDown_) return;
  buttonDown_ = pressed;
  pressed ? pointer_.down(point) : pointer_.up(point);
}

void Input::onFinger(const SDL_TouchFingerEvent& event, Point point) {
  if (event.touchId == SDL_MOUSE_TOUCHID || buttonDown_) return;
  const Finger finger{event.touchId, event.fingerId};
  if (event.type == SDL_FINGERDOWN && !finger_) {
    finger_ = finger;
    pointer_.down(point);
  } else if (event.type == SDL_FINGERMOTION && finger_ == finger) {
    pointer_.move(point);
  } else if (event.type == SDL_FINGERUP && finger_ == finger) {
    finger_.reset();
    pointer_.up(point);
    // Unlike a mouse, a finger does not hover after its release.
    pointer_.lift();
  }
}

void Input::onWindow(const SDL_WindowEvent& event) {
  // Some systems say that the mouse has left just before a finger's up.
  if (event.event == SDL_WINDOWEVENT_LEAVE && !finger_) leave();
  // The release may go to another window and never arrive here. With nothing pressed, the pointer
  // may stay.
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST && (buttonDown_ || finger_)) leave();
}

void Input::leave() {
  buttonDown_ = false;
  finger_.reset();
  pointer_.leave();
}

}  // namespace quillmoor
