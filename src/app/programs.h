#pragma once

#include "host/settings.h"
#include "stage/module.h"

namespace quillmoor {

// The code that module files can name.
Programs allPrograms(const Settings& settings);

}  // namespace quillmoor
