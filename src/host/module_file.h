#pragma once

#include <filesystem>
#include <string>

#include "stage/library.h"

// A module file (.qmod) is a zip of "library.xml", "pictures/N.svg" and "sounds/NAME.ogg". It holds no code, and the
// names inside it are never used as paths.
namespace quillmoor {

// Both throw ContentError.
Library readModuleFile(const std::string& bytes);
void writeModuleFile(const Library& library, const std::filesystem::path& file);

}  // namespace quillmoor
