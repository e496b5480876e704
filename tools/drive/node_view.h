#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "stage/clip.h"

namespace quillmoor {

// A node as the driver shows it: a miniature is a nameless picture, and a plain button has one frame.
class NodeView {
 public:
  explicit NodeView(const Node& node) : node_(node) {}

  std::string name() const { return node_.isMiniature() ? "" : node_.name(); }
  std::string symbol() const { return node_.symbol().name + (node_.isMiniature() ? "_miniature" : ""); }
  int frame() const { return timeline() ? timeline()->currentFrame() : 1; }
  int frames() const { return timeline() ? timeline()->totalFrames() : 1; }
  std::string label() const { return timeline() ? timeline()->currentLabel() : ""; }
  const std::string* text() const;  // null unless it is a text field
  Rect bounds() const;              // in stage units
  std::span<const std::shared_ptr<Node>> children() const;

  nlohmann::ordered_json tree() const;

 private:
  const Clip* timeline() const;

  const Node& node_;
};

}  // namespace quillmoor
