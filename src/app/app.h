#pragma once

#include <filesystem>

#include "host/disk_files.h"
#include "host/disk_saves.h"
#include "host/house_adverts.h"
#include "host/settings.h"
#include "stage/stage.h"

namespace quillmoor {

// The whole game but for its window and its clock, which are the caller's.
class App {
 public:
  // Starts the shell. Throws ContentError if its module cannot be loaded.
  App(const std::filesystem::path& publishFolder, const std::filesystem::path& savesFolder, Audio& audio,
      const Log& log);

  const Settings& settings() const { return settings_; }
  Stage& stage() { return stage_; }

 private:
  Settings settings_;
  DiskFiles files_;
  DiskSaves saves_;
  HouseAdverts adverts_;
  Stage stage_;
};

// The folder "Publish" beside the running program, or where `cmake --install` has put it.
std::filesystem::path defaultPublishFolder();
// The game's own part of the user's data folder.
std::filesystem::path defaultSavesFolder();

}  // namespace quillmoor
