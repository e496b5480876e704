#pragma once

#include "host/settings.h"
#include "stage/adverts.h"
#include "stage/module.h"

namespace quillmoor {

// The code that module files can name.
Programs allPrograms(const Settings& settings, Adverts& adverts);

}  // namespace quillmoor
