/*
 * Reads a stage node for the driver's JSON. A miniature passes for a plain picture, without
 * timeline, text or children, so tree() does not descend into it.
 */
#include "drive/node_view.h"

#include <cmath>

namespace quillmoor {
namespace {

double tidy(double number) { return std::round(number * 1000) / 1000 + 0.0; }  // adding 0 turns -0 into 0

}  // namespace

const Clip* NodeView::timeline() const {
  return node_.symbol().kind == Symbol::Kind::clip && !node_.isMiniature() ? static_cast<const Clip*>(&node_) : nullptr;
}

const std::string* NodeView::text() const {
  const auto* field = dynamic_cast<const TextField*>(&node_);
  return field && !node_.isMiniature() ? &field->text() : nullptr;
}

Rect NodeView::bounds() const {
  // A node's own bounds are in its parent's units, so the parent's transform applies. The root has
  // no parent and keeps its own.
  return node_.parent() ? node_.parent()->stageTransform() * node_.bounds() : node_.bounds();
}

std::span<const std::shared_ptr<Node>> NodeView::children() const {
  // Asks the symbol and not timeline(), so a node that is no clip can list children and still
  // count one frame.
  if (!node_.symbol().hasTimeline() || node_.isMiniature()) return {};
  return static_cast<const Clip&>(node_).children();
}

nlohmann::ordered_json NodeView::tree() const {
  const Rect box = bounds();
  nlohmann::ordered_json json{
      {"id", node_.id()},         {"name", name()},
      {"symbol", symbol()},       {"frame", frame()},
      {"frames", frames()},       {"label", label()},
      {"visible", node_.visible}, {"bounds", {tidy(box.x), tidy(box.y), tidy(box.width), tidy(box.height)}}};
  if (text()) json["text"] = *text();
  auto& list = json["children"] = nlohmann::ordered_json::array();
  for (const auto& child : children()) list.push_back(NodeView(*child).tree());
  return json;
}

}  // namespace quillmoor
