/*
 * Turns text commands into pointer events and clock advances on the app's stage. run() hands the
 * words to perform(), which picks the method; any fault on the way is thrown as a runtime_error
 * and becomes an answer with "ok" false. runScript() throws again at the first such answer. Every
 * event and advance goes through step(), which lets a pacer wrap it.
 */
#include "drive/driver.h"

#include <fmt/core.h>

#include <algorithm>
#include <sstream>

#include "drive/node_view.h"
#include "drive/targets.h"

namespace quillmoor {
namespace {

constexpr double kLongestWait = 1e9;  // milliseconds
constexpr int kMostTaps = 1000;
constexpr int kFramesOfADrag = 20;
constexpr Time kScrollTime = 500ms;

// A node counts as shown only if all its ancestors are visible too. Null is not shown, so "expect
// gone" also holds for a target that matches nothing.
bool isShown(const Node* node) { return node && node->visible && (!node->parent() || isShown(node->parent())); }

void require(bool holds, const std::string& fault) {
  if (!holds) throw std::runtime_error(fault);
}

// Both values must have the same type, or the template does not match.
template <class Value>
void requireEqual(const std::string& what, const Value& actual, const Value& wanted) {
  require(actual == wanted, fmt::format("{} is '{}', not '{}'", what, actual, wanted));
}

}  // namespace

// The members are built in the order of their declaration, so the folder, the log and the audio
// must stay declared before app_, which uses them from its constructor on. The folder is also
// removed only after the app is gone.
Driver::Driver(const DriverOptions& options)
    : app_(options.publish, options.saves.empty() ? temporarySaves_.emplace().path() : options.saves, audio_,
           [this](const std::string& line) { log_.push_back(line); }),
      painter_(options.size.width, options.size.height) {}

Driver::Answer Driver::run(std::string_view command) {
  try {
    Answer answer{{"ok", true}};
    perform(Words(command), answer);
    return answer;
  } catch (const std::runtime_error& error) {
    return {{"ok", false}, {"error", error.what()}};
  }
}

void Driver::runScript(const std::filesystem::path& script, const std::function<void(const Answer&)>& onAnswer) {
  std::istringstream lines;
  try {
    lines.str(readFile(script));
  } catch (const ContentError& error) {
    throw std::runtime_error(fmt::format("{}: {}", script.string(), error.what()));
  }
  std::string line;
  // Blank lines and others that hold no command are skipped but still counted, so the number in a
  // fault is the line's place in the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!Words(line).isCommand()) continue;
    const Answer answer = run(line);
    // Comes before the check, so the caller sees the failing answer as well.
    if (onAnswer) onAnswer(answer);
    require(answer["ok"],
            fmt::format("{}:{}: {}: {}", script.string(), number, Words(line).rest(), answer.value("error", "")));
  }
}

Rect Driver::paint() { return painter_.paint(app_.stage().displayList(), app_.stage().view); }

void Driver::perform(Words words, Answer& answer) {
  Pointer& pointer = app_.stage().pointer();
  const std::string command = words.next("a command");
  if (command == "wait") return wait(words);
  if (command == "tap") return tap(words);
  if (command == "drag") return drag(words);
  if (command == "down") return press(pressPointOf(words.last("a target")));
  // The point is worked out while the lambda is made, so the search stays outside the step that a
  // pacer times.
  if (command == "move") return step([&, point = middleOf(words.last("a target"))] { pointer.move(point); });
  // Uses middleOf(), as a drop needs no reachable point, and pressPointOf() might scroll, which
  // would press again in the middle of a drag.
  if (command == "up") return release(middleOf(words.last("a target")));
  if (command == "shot") return shot(words);
  if (command == "expect") return expect(words);
  require(command == "leave" || command == "state", fmt::format("there is no command '{}'", command));
  words.expectEnd();
  if (command == "leave") return step([&] { pointer.leave(); });
  describe(answer);
}

void Driver::wait(Words& words) {
  const std::chrono::duration<double, std::milli> span(words.lastNumber("a time in milliseconds", 0.0, kLongestWait));
  pass(std::chrono::round<Time>(span));
}

// Without a pacer the whole span is one advance. With one at 60 frames a second, 40 ms become two
// full frames and a rest of about 7 ms. The length is asked for each time because it can change
// during the wait. A span of zero still makes one step.
void Driver::pass(Time left) {
  do {
    const Time part = pacer_ ? std::min(left, pacer_->frameLength()) : left;
    step([&] { app_.stage().advance(part); });
    left -= part;
  } while (left > Time{});
}

void Driver::tap(Words& words) {
  const std::string target = words.next("a target");
  const int count = words.empty() ? 1 : words.lastNumber("a number of taps", 1, kMostTaps);
  for (int i = 0; i < count; ++i) {
    // Looked up afresh for each tap, since the one before may have moved, hidden or covered the
    // target.
    const Point point = pressPointOf(target);
    press(point);
    release(point);
  }
}

void Driver::drag(Words& words) {
  // Must come first: finding the press point may scroll, and the second target has to be located
  // on the display after that.
  const Point from = pressPointOf(words.next("a target"));
  slide(from, middleOf(words.last("a second target")));
}

void Driver::slide(Point from, Point to) {
  press(from);
  // A paced drag from x = 100 to 300 is at 100 + 200 * 5/20 = 150 after its fifth move. The last
  // factor is exactly 1, so the pointer ends on the target. Without a pacer a single move goes all
  // the way.
  for (int moves = pacer_ ? kFramesOfADrag : 1, i = 1; i <= moves; ++i) {
    step([&] { app_.stage().pointer().move(from + (to - from) * (1.0 * i / moves)); });
  }
  release(to);
}

void Driver::shot(Words& words) {
  require(!words.empty(), "a file name is missing");
  // The painter holds the picture of the last paint, so it has to catch up with the stage first.
  paint();
  painter_.writePng(words.rest());
}

void Driver::expect(Words& words) {
  const std::string kind = words.next("what to expect");
  if (kind == "flag") {
    const std::string flag = words.last("a flag");
    return require(std::ranges::count(trueFlags(), flag) > 0, fmt::format("the flag {} is not set", flag));
  }
  const std::string target = words.next("a target");
  // Handled before nodeOf(), which throws when nothing matches and would make "gone" fail for a
  // missing node.
  if (kind == "shown" || kind == "gone") {
    words.expectEnd();
    const bool shown = isShown(findNode(app_.stage().display(), target));
    return require(shown == (kind == "shown"), fmt::format("{} is {}", target, shown ? "shown" : "not shown"));
  }
  const NodeView node(nodeOf(target));
  const std::string what = fmt::format("the {} of {}", kind, target);
  if (kind == "label") return requireEqual(what, node.label(), words.rest());
  if (kind == "frame") return requireEqual(what, node.frame(), words.lastNumber("a frame number", 1, kForever));
  require(kind == "text", fmt::format("there is no expectation '{}'", kind));
  require(node.text(), target + " is not a text field");
  requireEqual(what, *node.text(), words.rest());
}

// The tree and the flags are as they stand now. The log and the sounds are emptied by the call, so
// each "state" gives only what came since the one before.
void Driver::describe(Answer& answer) {
  answer["tree"] = NodeView(app_.stage().display()).tree();
  answer["flags"] = trueFlags();
  answer["log"] = std::exchange(log_, {});
  answer["sounds"] = audio_.takeStarted();
}

void Driver::press(Point point) {
  step([&] { app_.stage().pointer().down(point); });
}

void Driver::release(Point point) {
  step([&] {
    app_.stage().pointer().up(point);
    app_.stage().pointer().lift();
  });
}

void Driver::step(const Pacer::Step& step) { pacer_ ? pacer_->take(step) : step(); }

const Node& Driver::nodeOf(const std::string& target) {
  const Node* node = findNode(app_.stage().display(), target);
  require(node, fmt::format("nothing on the display matches {}", target));
  return *node;
}

// Drags the inventory's scrollbar so that the slot comes to the middle, unless it is in view.
void Driver::scrollTo(const Node& slot) {
  if (kStageRect.contains(slot.stageBounds())) return;
  const auto heightOf = [this](const char* target) { return nodeOf(target).stageBounds().height; };
  // Gearing is thumb travel per unit of content travel. With a track of 400, a thumb of 100, a
  // container of 1080 and a stage 480 high it is 300 / 600 = 0.5, so a slot 200 below the middle
  // needs the thumb 100 lower.
  const double gearing =
      (heightOf("mcScrollbar.track") - heightOf("mcScrollbar.thumb")) / (heightOf("mcContainer") - kStageRect.height);
  const Point grip = pressPointOf("mcScrollbar.thumb");
  slide(grip, grip + Point{0, (slot.stageBounds().centre().y - kStageRect.centre().y) * gearing});
  pass(kScrollTime);
}

Point Driver::middleOf(const std::string& target) {
  const auto point = parsePoint(target);
  return point ? *point : NodeView(nodeOf(target)).bounds().centre();
}

Point Driver::pressPointOf(const std::string& target) {
  // Scrolling moves the slot, so it goes before the search for a point, and the node is looked up
  // again afterwards.
  if (namesItem(target)) scrollTo(nodeOf(target));
  auto point = parsePoint(target);
  if (!point) point = reachablePoint(nodeOf(target));
  require(point.has_value(), fmt::format("{} cannot be pressed: it is hidden, covered or takes no input", target));
  return *point;
}

// Gathers the flags of all modules in one list. A module without a program has none to give.
std::vector<std::string> Driver::trueFlags() {
  std::vector<std::string> flags;
  for (const auto& module : app_.stage().modules()) {
    if (module->program()) std::ranges::copy(module->program()->trueFlags(), std::back_inserter(flags));
  }
  return flags;
}

}  // namespace quillmoor
