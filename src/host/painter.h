#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "stage/platform.h"

namespace quillmoor {

// Paints display lists in software into a frame of its own, and only where they differ from the list before.
class Painter {
 public:
  Painter(int width, int height);
  ~Painter();

  void resize(int width, int height);
  int width() const;
  int height() const;

  // `view`, in stage units, is scaled to fit the frame and centred; the rest stays black.
  // Gives the pixels that changed: an empty rectangle if none did.
  Rect paint(const DisplayList& list, const Rect& view);
  // Makes the next paint a whole one.
  void invalidate();
  // From stage units to pixels.
  Matrix fit(const Rect& view) const;

  // 0xXXRRGGBB, row after row without padding.
  std::span<const std::uint32_t> pixels() const;
  // Throws std::runtime_error.
  void writePng(const std::filesystem::path& file) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quillmoor
