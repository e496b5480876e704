#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "host/save_file.h"
#include "stage/platform.h"

namespace quillmoor {

// A folder with one save file for each module, so that damage to one costs no other its save.
class DiskSaves : public Saves {
 public:
  DiskSaves(std::filesystem::path folder, Log log) : folder_(std::move(folder)), log_(std::move(log)) {}

  SaveEntries read(const std::string& modulePath, const std::string& record) override;
  void write(const std::string& modulePath, const std::string& record, const SaveEntries& entries) override;

  // Always directly inside the folder, and different for different modules.
  std::filesystem::path fileOf(const std::string& modulePath) const;

 private:
  struct Store {
    std::filesystem::path path;
    std::optional<SaveFile> file{};
    std::map<std::string, SaveEntries> unwritten{};  // so that a level can still be continued in this run
    bool failing = false;                            // a run of failures is reported once
  };

  Store& storeOf(const std::string& modulePath);
  bool attempt(Store& store, const std::function<void(SaveFile&)>& operation);

  std::filesystem::path folder_;
  Log log_;
  std::map<std::string, Store> stores_;
};

}  // namespace quillmoor
