/*
 * Checks a symbol against what code expects of it and collects every mismatch as a line of text
 * instead of stopping at the first. The checks return the same Contract so that they can be
 * chained, while child steps down to a Contract for the placed symbol, with a longer path and the
 * same problem list.
 */
#include "stage/contract.h"

#include <fmt/core.h>

namespace quillmoor {

void Contract::expect(bool condition, std::string_view fault) const {
  // With a null symbol nothing is recorded, so one missing child yields one problem and not a
  // further one for each check chained after it.
  if (symbol_ && !condition) problems_.push_back(fmt::format("{} {}", path_, fault));
}

const Contract& Contract::frames(int count) const {
  expect(symbol_ && symbol_->frames == count, fmt::format("must have {} frames", count));
  return *this;
}

const Contract& Contract::atLeastFrames(int count) const {
  expect(symbol_ && symbol_->frames >= count, fmt::format("must have at least {} frames", count));
  return *this;
}

const Contract& Contract::label(std::string_view label, int frame) const {
  // frameOf gives an optional, and an empty one equals no frame, so a missing label fails as a
  // misplaced one does.
  expect(symbol_ && symbol_->frameOf(label) == frame,
         fmt::format("must have the label '{}' on frame {}", label, frame));
  return *this;
}

const Contract& Contract::isSymbol(std::string_view name) const {
  expect(symbol_ && symbol_->name == name, fmt::format("must be a {}", name));
  return *this;
}

const Symbol* Contract::placedSymbol(std::string_view name, int frame) const {
  const Placement* placement = symbol_ ? symbol_->placed(name, frame) : nullptr;
  // A miniature counts as absent here, which is why child can promise the real thing.
  return placement && !placement->miniature ? &library_.symbols[placement->symbol] : nullptr;
}

const Contract& Contract::textField(std::string_view name, int frame) const {
  const Symbol* field = placedSymbol(name, frame);
  expect(field && field->kind == Symbol::Kind::text, fmt::format("has no text field '{}' on frame {}", name, frame));
  return *this;
}

Contract Contract::child(std::string_view name, int frame) const {
  const Symbol* found = placedSymbol(name, frame);
  if (found && !found->hasTimeline()) found = nullptr;
  expect(found, fmt::format("has no child '{}' on frame {}", name, frame));
  // `found` may be null by now; the returned Contract then stays silent. Below "Shell", the child
  // "Cont" is reported as "Shell.Cont".
  return {library_, found, fmt::format("{}.{}", path_, name), problems_};
}

const Contract& Contract::children(std::string_view prefix, int count, int frame, int frames) const {
  for (int number = 1; number <= count; ++number)
    child(fmt::format("{}{}", prefix, number), frame).atLeastFrames(frames);
  return *this;
}

const Contract& Contract::keeps(std::string_view name, int first, int last) const {
  const Placement* placement = symbol_ ? symbol_->placed(name, first) : nullptr;
  // One placement must span both ends. Two of the same name on frames 1 to 5 and 6 to 10 fail for
  // 1 to 10, since layOut makes a new node at frame 6.
  expect(placement && placement->spans(last), fmt::format("must keep '{}' from frame {} to {}", name, first, last));
  return *this;
}

int Contract::frameOf(std::string_view label) const {
  // Frames count from 1, so 0 is free to mean that there is no such label.
  const int frame = symbol_ ? symbol_->frameOf(label).value_or(0) : 0;
  expect(frame != 0, fmt::format("has no label '{}'", label));
  return frame;
}

}  // namespace quillmoor
