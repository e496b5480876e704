#include "app/main_loop.h"

#include <algorithm>
#include <chrono>

#include "host/input.h"

namespace quillmoor {
namespace {

using Clock = std::chrono::steady_clock;

constexpr Time kLongestSleep = 1h;

bool endsTheApp(const SDL_Event& event) {
  return event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE);
}

bool losesThePicture(const SDL_Event& event) {
  return event.type == SDL_WINDOWEVENT &&
         (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
}

class MainLoop {
 public:
  MainLoop(Stage& stage, Window& window) : stage_(stage), window_(window), input_(stage.pointer()) {}

  void run() {
    while (!ended_) {
      paint();
      SDL_Event event;
      const bool woken = SDL_WaitEventTimeout(&event, millisecondsToSleep());
      keepTime();
      if (!woken) continue;
      do {
        handle(event);
      } while (SDL_PollEvent(&event));
      keepTime();  // also finds out what the mouse is over, now that the events have changed the display
    }
  }

 private:
  void keepTime() {
    const auto span = std::chrono::floor<Time>(Clock::now() - stageTime_);
    stageTime_ += span;
    stage_.catchUp(span);
  }

  void paint() {
    window_.showHand(stage_.pointer().showsHand());
    if (stageTime_ < nextPaint_ || !window_.show(stage_.displayList(), stage_.view)) return;
    // A sleep is rounded up to a whole millisecond, which must not slow the rate.
    nextPaint_ = std::max(nextPaint_, stageTime_ - 1ms) + window_.refreshPeriod();
  }

  int millisecondsToSleep() const {
    const Time idle = std::min(stage_.idleFor().value_or(kLongestSleep), kLongestSleep);
    Clock::time_point wake = stageTime_ + (idle > Time{} ? idle : window_.refreshPeriod());
    // Whatever has changed too soon after the last picture is shown when the next one is due.
    if (stageTime_ < nextPaint_) wake = std::min(wake, nextPaint_);
    return static_cast<int>(std::max(std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now()), 0ms).count());
  }

  void handle(const SDL_Event& event) {
    if (endsTheApp(event)) ended_ = true;
    if (losesThePicture(event)) window_.expose();
    input_.handle(event, window_.size(), window_.toStage(stage_.view));
  }

  Stage& stage_;
  Window& window_;
  Input input_;
  Clock::time_point stageTime_ = Clock::now();  // the moment up to which the stage has run
  Clock::time_point nextPaint_ = stageTime_;
  bool ended_ = false;
};

}  // namespace

void runMainLoop(Stage& stage, Window& window) { MainLoop(stage, window).run(); }

}  // namespace quillmoor
