#pragma once

#include <functional>
#include <memory>
#include <string>

#include "stage/clip.h"
#include "stage/module.h"

// Loads run beside everything else, a piece of the file at a time, and end with the owner's module. Every handler runs
// in a later turn than the call.
namespace quillmoor {

template <class Result>
struct LoadHandlers {
  std::function<void(std::size_t loaded, std::size_t total)> progress{};
  std::function<void(Result)> complete;
  std::function<void(const std::string& message)> failed;  // the message names the file and the reason
};

void loadText(Clip& owner, const std::string& path, LoadHandlers<std::string> handlers);
void loadImage(Clip& owner, const std::string& path, LoadHandlers<std::shared_ptr<Node>> handlers);
void loadModule(Clip& owner, const std::string& path, LoadHandlers<Module&> handlers);

}  // namespace quillmoor
