#pragma once

#include <filesystem>

#include "stage/platform.h"

namespace quillmoor {

// The app's data folder.
class DiskFiles : public Files {
 public:
  explicit DiskFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::unique_ptr<Reader> open(const std::string& path) override;
  Library decodeModule(const std::string& bytes) override;
  std::shared_ptr<const Picture> decodeImage(std::string bytes) override;

 private:
  std::filesystem::path folder_;
};

// Throws ContentError with the reason.
std::string readFile(const std::filesystem::path& file);

}  // namespace quillmoor
