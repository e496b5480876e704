#include "app/programs.h"

namespace quillmoor {

Programs allPrograms(const Settings& /*settings*/) { return {}; }

}  // namespace quillmoor
