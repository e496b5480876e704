#pragma once

#include <filesystem>
#include <string>

#include "drive/scratch_folder.h"

namespace quillmoor {

inline const std::filesystem::path kSourceFolder = QUILLMOOR_SOURCE_DIR;
inline const std::filesystem::path kBuildFolder = QUILLMOOR_BUILD_DIR;
inline const std::filesystem::path kPublishFolder = kBuildFolder / "Publish";

class TemporaryFolder : public ScratchFolder {
 public:
  // Makes the folders on the way too. Gives the file's whole path.
  std::filesystem::path write(const std::filesystem::path& name, const std::string& bytes) const;
};

}  // namespace quillmoor
