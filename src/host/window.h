#pragma once

#include <SDL.h>

#include <memory>

#include "host/painter.h"
#include "host/settings.h"
#include "host/size.h"
#include "stage/stage_time.h"

namespace quillmoor {

// The app's one window. Its operations throw std::runtime_error with a message for the player.
class Window {
 public:
  // `size` counts unless the settings ask for the full screen.
  Window(const Settings& settings, Size size);

  // Paints and shows what differs from the call before. False if nothing does.
  bool show(const DisplayList& list, const Rect& view);
  // The system has lost what the window showed: the next show is a whole one.
  void expose() { exposed_ = true; }
  void showHand(bool hand);

  // In the units of mouse events, which are larger than pixels on a dense display.
  Size size() const;
  Matrix toStage(const Rect& view) const;
  Time refreshPeriod() const;

 private:
  struct Video {
    explicit Video(const Settings& settings);
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video() { SDL_Quit(); }
  };

  void present(SDL_Surface& surface, const Rect& pixels);

  Video video_;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window_;
  std::unique_ptr<SDL_Cursor, decltype(&SDL_FreeCursor)> handCursor_;
  Painter painter_{1, 1};
  bool wantsFullScreen_;
  bool exposed_ = true;
  bool showsHand_ = false;
};

}  // namespace quillmoor
