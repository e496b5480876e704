#pragma once

#include "stage/adverts.h"
#include "stage/module.h"

namespace quillmoor {

// The programs of the shell's module, with which the app starts, and of the menu's. `adverts` is kept, and first used
// when the shell's root comes to the display.
Programs shellPrograms(Adverts& adverts, const AdvertIds& ids);

}  // namespace quillmoor
