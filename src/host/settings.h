#pragma once

#include <filesystem>
#include <string>

#include "stage/adverts.h"
#include "stage/platform.h"

namespace quillmoor {

struct Settings {
  bool fullScreen = true;
  bool landscape = true;
  bool autoRotate = false;
  bool softwareRendering = true;
  std::string publisherId;
  std::string bannerId;
  std::string interstitialId;

  AdvertIds advertIds() const { return {publisherId, bannerId, interstitialId}; }
  bool operator==(const Settings&) const = default;
};

// A setting that the file leaves out keeps its default. A file that cannot be used gives one line and all the defaults.
Settings readSettings(const std::filesystem::path& file, const Log& log);

}  // namespace quillmoor
