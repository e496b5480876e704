#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stage/library.h"

namespace quillmoor {

// States what code relies on in a symbol. Each mismatch is added to `problems`, and fails the module's load.
class Contract {
 public:
  // `symbol` is null where its absence has been reported already; nothing more is then said of it.
  Contract(const Library& library, const Symbol* symbol, std::string path, std::vector<std::string>& problems)
      : library_(library), symbol_(symbol), path_(std::move(path)), problems_(problems) {}

  const Contract& frames(int count) const;
  const Contract& atLeastFrames(int count) const;
  const Contract& label(std::string_view label, int frame) const;
  const Contract& isSymbol(std::string_view name) const;
  const Contract& textField(std::string_view name, int frame) const;
  // The child clip or button that the frame must hold, as the real thing.
  Contract child(std::string_view name, int frame) const;
  // The children prefix1 to prefixN, each with at least `frames` frames.
  const Contract& children(std::string_view prefix, int count, int frame, int frames = 1) const;
  // The child must be one and the same from `first` to `last`.
  const Contract& keeps(std::string_view name, int first, int last) const;

  // The label must exist; 0 if it does not.
  int frameOf(std::string_view label) const;
  bool holds(std::string_view name, int frame) const { return symbol_ && symbol_->placed(name, frame); }
  void expect(bool condition, std::string_view fault) const;

 private:
  const Symbol* placedSymbol(std::string_view name, int frame) const;

  const Library& library_;
  const Symbol* symbol_;
  std::string path_;
  std::vector<std::string>& problems_;
};

}  // namespace quillmoor
