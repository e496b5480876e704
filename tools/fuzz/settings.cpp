#include "host/settings.h"

#include "fuzzing.h"

// A file that is refused gives one line and the defaults.
void quillmoor::fuzz(const std::string& input) {
  writeFile(scratch() / "settings.json", input);
  int lines = 0;
  const Settings settings = readSettings(scratch() / "settings.json", [&](const std::string&) { ++lines; });
  if (lines > 1 || (lines == 1 && settings != Settings{})) std::abort();
}
