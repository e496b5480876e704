#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "stage/geometry.h"

namespace quillmoor {

// A file that cannot be used, or content that does not fit the code bound to it.
class ContentError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TextStyle {
  enum class Align { left, centre, right };

  std::string font;  // family and weight, as in "Cabin Bold"
  double size = 0;
  std::uint32_t colour = 0;  // 0xRRGGBB
  Align align = Align::centre;
  bool plate = false;  // a dark plate behind the words, so that they can be read over any scene
};

// Something that the painter can draw. Pictures never change, so that equal keys mean equal looks.
struct Picture {
  enum class Format { svg, png, text };

  static std::shared_ptr<const Picture> make(Format format, std::string source, Rect bounds, TextStyle style = {});

  Format format;
  std::string source;
  Rect bounds;
  TextStyle style;  // of a text
  std::uint64_t key;
};

struct Pose {
  Matrix matrix;
  double alpha = 1;

  bool operator==(const Pose&) const = default;
};

// One child of a timeline, alive from frame `first` to frame `last`.
struct Placement {
  // Detail that only the real thing, or only its miniature, shows.
  enum class Distance { any, near, far };

  std::size_t symbol = 0;  // index into the library
  std::string name{};
  int first = 1;
  int last = 1;
  std::vector<Pose> poses{Pose{}};  // one a frame from `first` on; the final one holds
  std::optional<Rect> crop{};       // in the parent's coordinates
  Distance distance = Distance::any;
  bool miniature = false;
  bool hidden = false;
  bool inert = false;  // takes no pointer input

  bool spans(int frame) const { return frame >= first && frame <= last; }
  const Pose& poseAt(int frame) const;
};

struct Symbol {
  // An area draws nothing but can be pressed. A button is a timeline of three looks: up, over and down.
  enum class Kind { clip, button, picture, area, text };

  std::string name{};
  Kind kind = Kind::clip;
  int frames = 1;
  bool still = false;  // its frames are faces to choose from: it does not play by itself
  std::map<int, std::string> labels{};
  std::vector<Placement> placements{};       // back to front
  std::shared_ptr<const Picture> picture{};  // of a picture, or of a text as placed
  Rect area{};

  bool hasTimeline() const { return kind == Kind::clip || kind == Kind::button; }
  std::optional<int> frameOf(std::string_view label) const;
  // As the real thing holds it.
  const Placement* placed(std::string_view childName, int frame) const;
};

using Sound = std::shared_ptr<const std::string>;  // the bytes of an Ogg file

// All that a module file holds.
struct Library {
  std::string program;  // names the code that the module runs; empty for none
  int frameRate = 24;
  std::size_t root = 0;
  std::vector<Symbol> symbols;  // a symbol places only symbols that come before it
  std::map<std::string, Sound, std::less<>> sounds;

  const Symbol* find(std::string_view name) const;
  // Throws ContentError unless the runtime can show every symbol, in bounded space.
  void validate() const;
};

}  // namespace quillmoor
