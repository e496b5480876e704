#pragma once

#include <optional>
#include <string_view>

#include "stage/stage.h"

namespace quillmoor {

// Reads a target such as "412,230".
std::optional<Point> parsePoint(std::string_view target);
// True for a target such as "item:13".
bool namesItem(std::string_view target);
// The node of a target such as "@173", "item:13" or "gameMc.zoom3", or null. Only an id finds a hidden node.
const Node* findNode(const Clip& display, std::string_view target);
// The point nearest the node's middle at which a press would reach it or one of its descendants.
std::optional<Point> reachablePoint(const Node& node);

}  // namespace quillmoor
