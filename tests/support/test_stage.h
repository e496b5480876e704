#pragma once

#include <string>

#include "stage/stage.h"
#include "support/fakes.h"

namespace quillmoor {

// Adds a module and puts its root on the display, in one turn. Throws ContentError if the module does not load.
inline Clip& show(Stage& stage, Library library, const std::string& path = "test.qmod") {
  const auto root = stage.addModule(path, std::move(library)).root();
  stage.runTurn([&] { stage.display().addChild(root); });
  return *root;
}

// As a finger does it.
inline void tap(Stage& stage, Point point) {
  stage.pointer().down(point);
  stage.pointer().up(point);
  stage.pointer().lift();
}

inline void tap(const Node& node) { tap(node.stage(), node.stageBounds().centre()); }

}  // namespace quillmoor
