/*
 * Builds a running module from a decoded library and owns what it uses: program, node tree, sounds
 * and save records. Construction goes from checking the library through binding the program to
 * building the root, and each step relies on the one before. Nodes made later take the same path
 * through instantiate(), which picks the class for a symbol.
 */
#include "stage/module.h"

#include <fmt/format.h>

#include "stage/stage.h"

namespace quillmoor {

Module::Module(Stage& stage, std::string path, Library library, const Programs& programs)
    : stage_(stage), path_(std::move(path)), library_(std::move(library)), lastFrameTime_(stage.now()) {
  // Comes first, because the code below indexes the symbols without checks.
  library_.validate();
  if (!library_.program.empty()) {
    const auto factory = programs.find(library_.program);
    if (factory == programs.end()) throw ContentError(fmt::format("there is no program '{}'", library_.program));
    // The program binds its behaviours in its constructor, so it has to exist before the root is
    // built: instantiate() looks them up.
    program_ = factory->second(*this);
  }
  // The requirements gather their problems instead of throwing, so one error names them all.
  if (!problems_.empty()) throw ContentError(fmt::format("{}", fmt::join(problems_, "; ")));
  root_ = std::static_pointer_cast<Clip>(instantiate(library_.symbols[library_.root], false));
}

Contract Module::require(std::string_view name) {
  const Symbol* symbol = library_.find(name);
  // A button counts as missing here, since instantiate() never looks for a behaviour for one.
  if (!symbol || symbol->kind != Symbol::Kind::clip) {
    problems_.push_back(fmt::format("the clip {} is missing", name));
    symbol = nullptr;
  }
  return {library_, symbol, std::string(name), problems_};
}

Contract Module::requireRoot() { return {library_, &library_.symbols[library_.root], "the root", problems_}; }

void Module::requireSound(std::string_view name) {
  if (!library_.sounds.contains(name)) problems_.push_back(fmt::format("the sound {} is missing", name));
}

std::shared_ptr<Clip> Module::make(std::string_view name) {
  const Symbol* symbol = library_.find(name);
  if (!symbol || !symbol->hasTimeline()) throw ContentError(fmt::format("{} has no clip {}", path_, name));
  return std::static_pointer_cast<Clip>(instantiate(*symbol, false));
}

std::shared_ptr<Node> Module::instantiate(const Symbol& symbol, bool miniature) {
  const Origin origin{*this, symbol, miniature};
  if (symbol.kind == Symbol::Kind::text) return std::make_shared<TextField>(origin);
  if (!symbol.hasTimeline()) return std::make_shared<Shape>(origin);

  std::shared_ptr<Clip> clip;
  if (symbol.kind == Symbol::Kind::button) {
    clip = std::make_shared<Button>(origin);
  } else if (const auto behaviour = behaviours_.find(&symbol); behaviour != behaviours_.end()) {
    clip = behaviour->second(origin);
  } else {
    clip = std::make_shared<Clip>(origin);
  }
  // Kept out of the constructors, where weak_from_this() is still empty and virtual calls do not
  // reach the derived class.
  clip->layOut();
  return clip;
}

Audio::Channel Module::playSound(std::string_view name, double volume, int times) {
  const auto sound = library_.sounds.find(name);
  if (!loaded_ || sound == library_.sounds.end()) return 0;
  Audio& audio = stage_.platform().audio;
  // Forgets the channels that have ended, or the list would grow with every sound played.
  std::erase_if(channels_, [&](Audio::Channel channel) { return !audio.isPlaying(channel); });
  return channels_.emplace_back(audio.play(sound->first, sound->second, times, volume));
}

void Module::stopSounds() {
  for (const Audio::Channel channel : std::exchange(channels_, {})) stage_.platform().audio.stop(channel);
}

SaveRecord& Module::openRecord(const std::string& name) {
  // Read from the saves once; later calls share the record in memory. References to it stay valid
  // while others are added, as std::map does not move its elements.
  if (!records_.contains(name)) records_.emplace(name, stage_.platform().saves.read(path_, name));
  return records_.at(name);
}

void Module::writeChangedRecords() {
  for (auto& [name, record] : records_) {
    if (record.takeChanged()) stage_.platform().saves.write(path_, name, record.entries());
  }
}

void Module::unload() {
  // Cleared first, so that a handler run by the removal cannot start a sound. Timers are cancelled
  // after the removal, which catches those that such a handler adds.
  loaded_ = false;
  if (root_->parent()) root_->parent()->removeChild(*root_);
  stage_.scheduler().cancelAllOf(*this);
  stopSounds();
}

Time Module::nextFrameDue(Time now) const {
  const Time period = Time(1s) / library_.frameRate;
  // Rounds up to whole periods, but to one at least. At 25 frames a second, with the last frame at
  // 0 ms: now = 100 ms gives 3 periods, so 120 ms; 80 ms gives 80 ms; 0 ms gives 40 ms.
  const auto framesAhead = std::max<Time::rep>(1, (now - lastFrameTime_ + period - Time(1)) / period);
  return lastFrameTime_ + period * framesAhead;
}

}  // namespace quillmoor
