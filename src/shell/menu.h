#pragma once

#include <memory>

#include "stage/module.h"

namespace quillmoor {

// The menu shows every screen outside the levels, and loads and quits the levels.
std::unique_ptr<Program> makeMenuProgram(Module& module);

}  // namespace quillmoor
