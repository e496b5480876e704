/*
 * Reads the settings from JSON, with a default-built Settings as the fallback for each key. An
 * exception on the way, whether from the file, the syntax or a value of the wrong type, discards
 * what was read so far.
 */
#include "host/settings.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "host/disk_files.h"

namespace quillmoor {
namespace {

Settings parseSettings(const std::string& text) {
  const auto json = nlohmann::json::parse(text);
  // Without this group an empty object stands in, so the three lookups in it find their defaults.
  const auto adverts = json.value("adverts", nlohmann::json::object());
  const Settings defaults;
  return {.fullScreen = json.value("fullScreen", defaults.fullScreen),
          .landscape = json.value("landscape", defaults.landscape),
          .autoRotate = json.value("autoRotate", defaults.autoRotate),
          .softwareRendering = json.value("softwareRendering", defaults.softwareRendering),
          .publisherId = adverts.value("publisherId", defaults.publisherId),
          .bannerId = adverts.value("bannerId", defaults.bannerId),
          .interstitialId = adverts.value("interstitialId", defaults.interstitialId)};
}

}  // namespace

Settings readSettings(const std::filesystem::path& file, const Log& log) {
  try {
    return parseSettings(readFile(file));
  } catch (const std::exception& error) {
    log(fmt::format("\"{}\": {}; the default settings are used", file.string(), error.what()));
    return {};
  }
}

}  // namespace quillmoor
