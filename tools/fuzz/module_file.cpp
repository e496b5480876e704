#include "host/module_file.h"

#include <fmt/core.h>
#include <zip.h>

#include <algorithm>

#include "fuzzing.h"
#include "host/painter.h"

namespace quillmoor {
namespace {

// Checksums stop almost every change to a real file. So an input that is no zip is put into one: up to its first NUL it
// is library.xml, and the rest serves as every picture and sound.
std::string zipped(const std::string& input) {
  const std::string description = input.c_str();
  const std::string asset = input.substr(std::min(description.size() + 1, input.size()));
  const auto file = scratch() / "fuzzed.qmod";
  zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  const auto add = [zip](const std::string& name, const std::string& bytes) {
    const auto index = zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0), 0);
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  };
  add("library.xml", description);
  int symbol = 0;
  for (auto at = description.find(" frames="); at != std::string::npos; at = description.find(" frames=", at + 1)) {
    add(fmt::format("pictures/{}.svg", symbol++), asset);
  }
  for (const char* sound : {"soundBg", "itemcollect", "arrowsnd", "ShootingSound"}) {
    add(fmt::format("sounds/{}.ogg", sound), asset);
  }
  zip_close(zip);
  return readFile(file);
}

}  // namespace

// What loads is also played for a moment, and painted.
void fuzz(const std::string& input) {
  BareApp app;
  try {
    app.show(readModuleFile(input.starts_with("PK") ? input : zipped(input)));
  } catch (const ContentError&) {
    return;
  }
  for (const Point point : {Point{400, 350}, {400, 420}, {670, 240}, {350, 200}}) app.tap(point);
  static Painter painter(100, 60);
  painter.paint(app.stage.displayList(), app.stage.view);
}

}  // namespace quillmoor
