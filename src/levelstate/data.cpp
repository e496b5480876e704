/*
 * Keeps the raised flags as a set of names, checked against the level's list only when one is
 * raised. Lowering or reading an unknown name does nothing or gives false.
 */
#include "levelstate/data.h"

#include <algorithm>
#include <iterator>

namespace quillmoor {

bool Data::hasFlag(std::string_view name) const { return std::ranges::find(flagNames(), name) != flagNames().end(); }

void Data::setFlag(const std::string& name, bool value) {
  if (value && hasFlag(name)) {
    raised_.insert(name);
  } else {
    raised_.erase(name);
  }
}

bool Data::allHold(const Flags& names) const {
  return std::ranges::all_of(names, [this](const std::string& name) { return flag(name); });
}

Flags Data::trueFlags() const {
  Flags names;
  std::ranges::copy_if(flagNames(), std::back_inserter(names), [this](const std::string& name) { return flag(name); });
  return names;
}

void Data::resets() {
  // Only the LevelSettings part is assigned, so the music's name, its channel and the controller
  // clip stay.
  static_cast<LevelSettings&>(*this) = {};
  raised_.clear();
}

void Data::setInput(bool on, const std::string& line) {
  // Without a controller clip there is nothing to lock, and no line is traced.
  if (!stageIns) return;
  if (flagSet_.tracesLock) stageIns->trace(line);
  stageIns->setInput(on);
}

}  // namespace quillmoor
