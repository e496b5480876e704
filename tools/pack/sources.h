#pragma once

#include <filesystem>
#include <vector>

#include "pack/element.h"

namespace quillmoor::pack {

// A module's sources with all includes, names, templates, repeats and conditions worked out.
struct Sources {
  Element module;            // its attributes only
  std::vector<Element> own;  // the top-level elements of the module's folder
  std::vector<Element> included;
};

// Reads "module.xml", what it includes, and every other XML file in the folder.
Sources readSources(const std::filesystem::path& folder);

}  // namespace quillmoor::pack
