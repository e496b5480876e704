/*
 * Writes a file below the temporary folder; the stream is a temporary object, so it is closed
 * before the path is returned.
 */
#include "support/folders.h"

#include <fstream>

namespace quillmoor {

std::filesystem::path TemporaryFolder::write(const std::filesystem::path& name, const std::string& bytes) const {
  const std::filesystem::path file = path() / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

}  // namespace quillmoor
