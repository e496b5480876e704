#pragma once

#include <filesystem>
#include <string>

namespace quillmoor {

inline const std::filesystem::path kSourceFolder = QUILLMOOR_SOURCE_DIR;
inline const std::filesystem::path kBuildFolder = QUILLMOOR_BUILD_DIR;
inline const std::filesystem::path kPublishFolder = kBuildFolder / "Publish";

// A new, empty folder that is removed with all that it holds.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::filesystem::path& path() const { return path_; }
  // Makes the folders on the way too. Gives the file's whole path.
  std::filesystem::path write(const std::filesystem::path& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace quillmoor
