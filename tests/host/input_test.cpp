/*
 * Feeds hand-made SDL events to Input and compares what a clip hears with an expected line of
 * text. Events pass through Input to the stage's pointer, which tells the clip, and each listener
 * adds its word to the line. Mouse and touch must come out as one stream, with no press doubled
 * and none left hanging.
 */
#include "host/input.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "support/library_builder.h"
#include "support/test_stage.h"

namespace quillmoor {
namespace {

// The window is 2000 x 960: the stage at twice its size, between two bars 200 wide.
constexpr Size kWindow{2000, 960};
// The translation applies first: window x 400 becomes (400 - 200) * 0.5 = 100 on the stage.
const Matrix kToStage = Matrix::scaling(0.5, 0.5) * Matrix::translation({-200, 0});

// Here which is the mouse button and mouse is the id of the device. The height is fixed at 480,
// the middle of the window.
SDL_Event button(Uint32 type, int x, Uint8 which = SDL_BUTTON_LEFT, Uint32 mouse = 0) {
  SDL_Event event{};
  event.button = {type, 0, 0, mouse, which, 0, 1, 0, x, 480};
  return event;
}

SDL_Event motion(int x, Uint32 buttons) {
  SDL_Event event{};
  event.motion = {SDL_MOUSEMOTION, 0, 0, 0, buttons, x, 480, 0, 0};
  return event;
}

// SDL gives finger positions as fractions of the window, so x is divided by the width.
SDL_Event finger(Uint32 type, int x, SDL_FingerID id = 1, SDL_TouchID device = 7) {
  SDL_Event event{};
  event.tfinger = {type, 0, device, id, 1.0F * x / kWindow.width, 0.5F, 0, 0, 1, 0};
  return event;
}

SDL_Event window(Uint8 what) {
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// What a clip that reaches beyond the stage hears, with the pointer's x at each press and release.
std::string heardOf(const std::vector<SDL_Event>& events) {
  FakePlatform machine;
  Stage stage(machine.platform(), {});
  // At 1000 the clip is wider than the stage, so it would also hear a press in the right-hand bar
  // if one got through.
  Clip& clip = show(stage, LibraryBuilder().box("Wall", 1000, 480).build());
  std::string heard;
  for (const auto& [event, text] : std::map<Event, std::string>{{Event::over, "over "},
                                                                {Event::down, "down@{:.0f} "},
                                                                {Event::up, "up@{:.0f} "},
                                                                {Event::click, "click "},
                                                                {Event::out, "out "},
                                                                {Event::leave, "leave "}}) {
    // Words without a placeholder ignore the position. The text is captured by value because the
    // map lives only as long as the loop.
    clip.listen(event, "note", [&, text] { heard += fmt::format(fmt::runtime(text), stage.pointer().position().x); });
  }
  Input input(stage.pointer());
  for (const SDL_Event& event : events) input.handle(event, kWindow, kToStage);
  return heard;
}

TEST(InputTest, MouseAndTouchAreOneStream) {
  const SDL_Event press = button(SDL_MOUSEBUTTONDOWN, 400);
  const SDL_Event release = button(SDL_MOUSEBUTTONUP, 600);
  const SDL_Event touch = finger(SDL_FINGERDOWN, 400);
  const SDL_Event lift = finger(SDL_FINGERUP, 600);
  const std::string click = "over down@100 up@200 click ";
  // A lifted finger is nowhere, so out follows the click, whereas a mouse stays over the clip.
  const std::string tap = click + "out ";
  // SDL may send a copy of a touch as mouse events and the reverse, marked by a special device id;
  // only the original counts. A press whose release is lost, through lost focus or a motion with
  // no button held, ends in out and leave without a click. The letterbox press at 1900 falls on
  // stage x (1900 - 200) / 2 = 850, past the edge at 800, and is not heard.
  const struct {
    const char* name;
    std::vector<SDL_Event> events;
    std::string heard;
  } cases[] = {
      {"mouse", {motion(300, 0), press, motion(500, SDL_BUTTON_LMASK), release}, click},
      {"right button", {button(SDL_MOUSEBUTTONDOWN, 400, SDL_BUTTON_RIGHT)}, ""},
      {"finger", {touch, finger(SDL_FINGERMOTION, 500), lift}, tap},
      {"finger with its mouse copy",
       {button(SDL_MOUSEBUTTONDOWN, 400, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), touch,
        button(SDL_MOUSEBUTTONUP, 600, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), lift},
       tap},
      {"mouse with its touch copy", {finger(SDL_FINGERDOWN, 400, 0, SDL_MOUSE_TOUCHID), press, release}, click},
      {"second finger",
       {touch, finger(SDL_FINGERDOWN, 900, 2), finger(SDL_FINGERMOTION, 1900, 2), finger(SDL_FINGERUP, 900, 2), lift},
       tap},
      {"mouse during a touch", {touch, motion(1900, 0), press, release, lift}, tap},
      {"leave before a finger's up", {touch, window(SDL_WINDOWEVENT_LEAVE), lift}, tap},
      {"mouse leaves", {motion(300, 0), window(SDL_WINDOWEVENT_LEAVE)}, "over out leave "},
      {"focus lost",
       {touch, window(SDL_WINDOWEVENT_FOCUS_LOST), lift, press, release},
       "over down@100 out leave " + click},
      {"release lost", {press, motion(500, 0)}, "over down@100 out leave over "},
      {"letterbox", {finger(SDL_FINGERDOWN, 1900), finger(SDL_FINGERUP, 1900)}, ""},
  };
  for (const auto& each : cases) EXPECT_EQ(heardOf(each.events), each.heard) << each.name;
}

}  // namespace
}  // namespace quillmoor
