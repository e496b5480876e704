/*
 * Advances the stage by finding whatever is due next, a timer or a module's frame, moving the
 * clock there and running it as a turn of its own. Walks over the clip tree find the clips that
 * need frames or listen for an event. The end of an outermost turn is where records are written
 * and discarded nodes and unloaded modules are destroyed.
 */
#include "stage/stage.h"

#include <algorithm>

namespace quillmoor {
namespace {

constexpr Time kLongestLag = 100ms;

// Parents before children. The visitor must not change the tree.
template <class Visitor>
void forEachClip(Clip& clip, const Visitor& visit) {
  visit(clip);
  for (const auto& node : clip.children()) {
    if (node->symbol().hasTimeline()) forEachClip(static_cast<Clip&>(*node), visit);
  }
}

// Collects the clips before anything is called on them, since a listener may change the tree,
// which forEachClip does not allow.
template <class Test>
std::vector<Clip*> clipsWhere(Clip& root, const Test& test) {
  std::vector<Clip*> clips;
  forEachClip(root, [&](Clip& clip) {
    if (test(clip)) clips.push_back(&clip);
  });
  return clips;
}

bool needsFrames(const Clip& clip) { return clip.isPlaying() || clip.listensFor(Event::frame); }

}  // namespace

Stage::Stage(Platform platform, Programs programs) : platform_(std::move(platform)), programs_(std::move(programs)) {
  // The first module gets a single blank symbol as its root. It must exist before display() is
  // used, which takes the root of the first module.
  Library empty;
  empty.symbols.emplace_back();
  addModule("", std::move(empty)).root()->joinDisplay();
  display().runPendingActions();
}

Stage::~Stage() { stopAllSounds(); }

DisplayList Stage::displayList() const {
  DrawItem context;
  context.crop = view;
  DisplayList list;
  display().draw(context, list);
  return list;
}

Module& Stage::addModule(std::string path, Library library) {
  return *modules_.emplace_back(std::make_unique<Module>(*this, std::move(path), std::move(library), programs_));
}

void Stage::stopAllSounds() {
  for (const auto& module : modules_) module->stopSounds();
}

void Stage::advance(Time span) {
  const Time end = now() + span;
  // Asked afresh after each turn, because a turn may add, cancel or unload what would have come
  // next.
  for (auto due = nextDue(); due && due->time <= end; due = nextDue()) {
    scheduler_.moveTo(due->time);
    runTurn([&] { due->frameOf ? showNextFrame(*due->frameOf) : scheduler_.runNext(); });
  }
  scheduler_.moveTo(end);
  runTurn([&] { pointer_.refresh(); });
}

// If the next thing is due in 40 ms, a stall of 3 s advances the stage by 140 ms. With nothing
// pending the whole span passes, and during a tween at most 100 ms.
void Stage::catchUp(Time span) { advance(std::min(span, idleFor().value_or(span) + kLongestLag)); }

std::optional<Time> Stage::idleFor() const {
  if (scheduler_.isTweening()) return Time{};
  const auto due = nextDue();
  return due ? std::optional(due->time - now()) : std::nullopt;
}

std::optional<Stage::Due> Stage::nextDue() const {
  std::optional<Due> next;
  if (const auto timer = scheduler_.nextDue()) next = Due{*timer, nullptr};
  forEachClip(display(), [&](const Clip& clip) {
    if (!needsFrames(clip)) return;
    const Time time = clip.module().nextFrameDue(now());
    // The strict comparison lets a timer go before a frame that is due at the same time.
    if (!next || time < next->time) next = Due{time, &clip.module()};
  });
  return next;
}

void Stage::showNextFrame(Module& module) {
  module.countFrame(now());
  // Clips and their frames are noted before any action runs, so a clip that appears during this
  // frame waits for the next one.
  std::vector<std::pair<Clip*, int>> standing;
  forEachClip(display(), [&](Clip& clip) {
    if (&clip.module() == &module && needsFrames(clip)) standing.emplace_back(&clip, clip.currentFrame());
  });
  for (const auto& [clip, frame] : standing) {
    // A clip that an earlier action of this frame has moved stays there for this frame.
    if (clip->isPlaying() && clip->currentFrame() == frame) clip->gotoAndPlay(frame % clip->totalFrames() + 1);
    clip->notify(Event::frame, *clip);
  }
}

void Stage::runTurn(const std::function<void()>& turn) {
  // A nested call joins the turn under way, so cleaning up waits for the outermost one. A
  // ContentError thrown in it also ends the outer turn.
  if (inTurn_) return turn();
  inTurn_ = true;
  try {
    turn();
    broadcast(Event::turnEnd);
  } catch (const ContentError& error) {
    platform_.log(error.what());
  } catch (...) {
    inTurn_ = false;
    throw;
  }
  inTurn_ = false;
  // Records are written before unloaded modules go, so their last changes are kept. Discarded
  // nodes go before the modules that they refer to. This also happens after a ContentError, though
  // that skips the turnEnd broadcast.
  for (const auto& module : modules_) module->writeChangedRecords();
  discarded_.clear();
  std::erase_if(modules_, [](const auto& module) { return !module->isLoaded(); });
}

void Stage::broadcast(Event event) {
  for (Clip* clip : clipsWhere(display(), [&](const Clip& clip) { return clip.listensFor(event); })) {
    clip->notify(event, *clip);
  }
}

}  // namespace quillmoor
