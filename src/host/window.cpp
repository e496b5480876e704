/*
 * Opens the SDL window and copies the painter's pixels to it. Each show fits the painter to the
 * window's surface, paints, and sends over only the rectangle that changed. The mapping from mouse
 * to stage uses the painter's size, so it holds from the first show on.
 */
#include "host/window.h"

#include <fmt/core.h>

#include <stdexcept>
#include <string_view>
#include <utility>

namespace quillmoor {
namespace {

constexpr int kUsualRefreshRate = 60;

[[noreturn]] void fail(std::string_view what) { throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError())); }

const char* orientationsOf(const Settings& settings) {
  if (settings.landscape) return settings.autoRotate ? "LandscapeLeft LandscapeRight" : "LandscapeLeft";
  return settings.autoRotate ? "Portrait PortraitUpsideDown" : "Portrait";
}

SDL_Window* openWindow(const Settings& settings, Size size) {
  SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height};
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (settings.fullScreen) {
    // The full screen is only a request to the window manager, and there may be none.
    SDL_GetDisplayBounds(0, &place);
    // The window covers the display's bounds without a frame, so it can fill the screen even if
    // the later request goes unanswered. If the bounds cannot be read, the given size stays.
    flags |= SDL_WINDOW_BORDERLESS;
  }
  SDL_Window* window = SDL_CreateWindow("Quillmoor", place.x, place.y, place.w, place.h, flags);
  if (!window) fail("the window cannot be opened");
  return window;
}

}  // namespace

// The hints for the video system are set before SDL_Init, so that they are in place when it
// starts.
Window::Video::Video(const Settings& settings) {
  SDL_SetHint(SDL_HINT_ORIENTATIONS, orientationsOf(settings));
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // A failed SDL_Init leaves the name empty and takes the same way out as a driver without a
  // display.
  const std::string_view driver = SDL_Init(SDL_INIT_VIDEO) == 0 ? SDL_GetCurrentVideoDriver() : "";
  // With no display, SDL falls back on drivers that show nothing.
  if (driver.empty() || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    // A constructor that throws does not run its own destructor, so SDL is shut down here.
    SDL_Quit();
    throw std::runtime_error("there is no display to open a window on; check DISPLAY or WAYLAND_DISPLAY");
  }
  // Left alone, SDL sends the painted pixels through OpenGL. Only on X11 does it know another way.
  if (settings.softwareRendering && driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_StopTextInput();  // or a touch screen may bring up its keyboard
}

// The order of the members matters: video_ starts SDL before the window and the cursor are made,
// and quits it after both are freed.
Window::Window(const Settings& settings, Size size)
    : video_(settings),
      window_(openWindow(settings, size), SDL_DestroyWindow),
      handCursor_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND), SDL_FreeCursor),
      wantsFullScreen_(settings.fullScreen) {}

bool Window::show(const DisplayList& list, const Rect& view) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface) fail("the window cannot be painted");
  if (surface->w != painter_.width() || surface->h != painter_.height()) painter_.resize(surface->w, surface->h);
  Rect changed = painter_.paint(list, view);
  // Painting comes first even when all is sent, since the pixels must be current. exposed_ starts
  // as true, so the first show sends the whole surface.
  if (std::exchange(exposed_, false)) changed = {0, 0, 1.0 * surface->w, 1.0 * surface->h};
  if (changed.empty()) return false;
  present(*surface, changed);
  // Asked for only now, since SDL waits up to 100 ms for the answer and the first picture should not.
  if (std::exchange(wantsFullScreen_, false)) SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  return true;
}

void Window::present(SDL_Surface& surface, const Rect& pixels) {
  const SDL_Rect part{static_cast<int>(pixels.x), static_cast<int>(pixels.y), static_cast<int>(pixels.width),
                      static_cast<int>(pixels.height)};
  // The painter's rows are packed, while the surface's lie pitch bytes apart. At a painter width
  // of 800, the part at x 10, y 2 starts at pixel 2 * 800 + 10 = 1610.
  const std::uint32_t* from = &painter_.pixels()[part.y * painter_.width() + part.x];
  Uint8* to = static_cast<Uint8*>(surface.pixels) + part.y * surface.pitch + part.x * surface.format->BytesPerPixel;
  SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_XRGB8888, from, painter_.width() * 4, surface.format->format, to,
                    surface.pitch);
  SDL_UpdateWindowSurfaceRects(window_.get(), &part, 1);
}

void Window::showHand(bool hand) {
  if (std::exchange(showsHand_, hand) != hand) SDL_SetCursor(hand ? handCursor_.get() : SDL_GetDefaultCursor());
}

Size Window::size() const {
  Size size;
  SDL_GetWindowSize(window_.get(), &size.width, &size.height);
  return size;
}

Matrix Window::toStage(const Rect& view) const {
  const Size units = size();
  // With 1600 pixels across 800 units the scale is 2, so a mouse at 100 stands on pixel 200.
  const Matrix toPixels = Matrix::scaling(1.0 * painter_.width() / units.width, 1.0 * painter_.height() / units.height);
  return painter_.fit(view).inverse().value_or(Matrix{}) * toPixels;
}

Time Window::refreshPeriod() const {
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_.get()), &mode);
  // The rate is 0 if SDL does not know it or the call fails; 60 then gives about 16.7 ms.
  return Time(1s) / (mode.refresh_rate > 0 ? mode.refresh_rate : kUsualRefreshRate);
}

}  // namespace quillmoor
