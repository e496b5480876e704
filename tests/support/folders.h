#pragma once

#include <sys/resource.h>

#include <csignal>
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

// While it lives no file can grow, not even one of root's.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit none{0, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  void (*handler_)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit before_;
};

}  // namespace quillmoor
