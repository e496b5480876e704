#pragma once

#include <map>
#include <string>
#include <string_view>

#include "pack/element.h"

namespace quillmoor::pack {

struct Scope {
  const Scope* outer = nullptr;
  std::map<std::string, std::string, std::less<>> values{};

  const std::string* find(std::string_view name) const;
};

// Replaces each {expression} in the text by its value. Failures are reported against `element`.
std::string substitute(std::string_view text, const Scope& scope, const Element& element);

}  // namespace quillmoor::pack
