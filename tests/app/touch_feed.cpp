// Loaded into the real game with LD_PRELOAD, this gives it a touch screen that an X server without one lacks. Lines
// appended to the file named by QUILLMOOR_TOUCH_FEED, "down|move|up X Y" in pixels of the window, become the events
// that SDL sends for one finger: the mouse copy that it makes of a touch, then the finger event itself.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr SDL_TouchID kScreen = 3;
constexpr SDL_FingerID kFinger = 11;
constexpr int kPollMilliseconds = 10;

SDL_Window* window() { return SDL_GetWindowFromID(1); }

void push(SDL_Event event) {
  event.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&event);
}

void touch(const std::string& what, float x, float y) {
  int width = 1;
  int height = 1;
  SDL_GetWindowSize(window(), &width, &height);
  const Uint32 id = SDL_GetWindowID(window());

  SDL_Event mouse{};
  if (what == "up") {
    mouse.button = {SDL_MOUSEBUTTONUP, 0, id, SDL_TOUCH_MOUSEID,      SDL_BUTTON_LEFT,
                    SDL_RELEASED,      1, 0,  static_cast<Sint32>(x), static_cast<Sint32>(y)};
  } else {
    mouse.motion = {SDL_MOUSEMOTION,        0, id, SDL_TOUCH_MOUSEID, SDL_BUTTON_LMASK, static_cast<Sint32>(x),
                    static_cast<Sint32>(y), 0, 0};
  }
  push(mouse);
  if (what == "down") {
    mouse.button = {SDL_MOUSEBUTTONDOWN, 0, id, SDL_TOUCH_MOUSEID,      SDL_BUTTON_LEFT,
                    SDL_PRESSED,         1, 0,  static_cast<Sint32>(x), static_cast<Sint32>(y)};
    push(mouse);
  }

  SDL_Event finger{};
  finger.tfinger = {what == "down" ? Uint32{SDL_FINGERDOWN}
                    : what == "up" ? Uint32{SDL_FINGERUP}
                                   : Uint32{SDL_FINGERMOTION},
                    0,
                    kScreen,
                    kFinger,
                    x / static_cast<float>(width),
                    y / static_cast<float>(height),
                    0,
                    0,
                    1,
                    id};
  push(finger);
}

// Turns the lines added since the last call into events.
void readFeed() {
  static std::streamoff done = 0;
  const char* path = std::getenv("QUILLMOOR_TOUCH_FEED");
  if (!path) return;
  std::ifstream feed(path);
  feed.seekg(done);
  std::string line;
  while (std::getline(feed, line) && !feed.eof()) {
    done = feed.tellg();
    std::istringstream words(line);
    std::string what;
    float x = 0;
    float y = 0;
    if (words >> what >> x >> y) touch(what, x, y);
  }
}

using WaitEventTimeout = int (*)(SDL_Event*, int);

}  // namespace

// The game sleeps in here; it now wakes often enough to read the feed.
extern "C" int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
  static const auto wait = reinterpret_cast<WaitEventTimeout>(dlsym(RTLD_NEXT, "SDL_WaitEventTimeout"));
  for (;;) {  // a negative timeout waits for ever
    readFeed();
    const int slice = timeout < 0 ? kPollMilliseconds : std::min(timeout, kPollMilliseconds);
    if (wait(event, slice)) return 1;
    if (timeout >= 0 && timeout <= kPollMilliseconds) return 0;
    if (timeout > 0) timeout -= slice;
  }
}
