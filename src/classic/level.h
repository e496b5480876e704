#pragma once

#include "stage/module.h"

namespace quillmoor::classic {

// The programs of the two self-contained levels.
void addLevels(Programs& programs);

}  // namespace quillmoor::classic
