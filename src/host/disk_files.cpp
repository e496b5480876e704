/*
 * Reads files whole or in pieces, and turns a failure to open or read one into a ContentError with
 * the system's reason. DiskFiles joins paths to its folder and hands the bytes of modules and
 * images on for decoding.
 */
#include "host/disk_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "host/module_file.h"
#include "host/rasteriser.h"

namespace quillmoor {
namespace {

class DiskReader : public Files::Reader {
 public:
  explicit DiskReader(const std::filesystem::path& file) {
    // Asked first, because it also turns away folders and pipes, which would open and then fail or hang.
    std::error_code error;
    size_ = std::filesystem::file_size(file, error);
    if (error) throw ContentError(error.message());
    stream_.open(file, std::ios::binary);
    if (!stream_) throw ContentError(std::strerror(errno));
  }

  std::size_t size() const override { return size_; }

  std::string read(std::size_t most) override {
    // The size found at opening is the upper bound, so a huge `most` does not allocate more than
    // the file needs.
    std::string piece(std::min(most, size_), '\0');
    stream_.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    // Reaching the end sets eofbit and failbit but not badbit. The piece is then cut to what was
    // read, and is empty at the end.
    if (stream_.bad()) throw ContentError(std::strerror(errno));
    piece.resize(static_cast<std::size_t>(stream_.gcount()));
    return piece;
  }

 private:
  std::size_t size_;
  std::ifstream stream_;
};

}  // namespace

std::unique_ptr<Files::Reader> DiskFiles::open(const std::string& path) {
  if (path.empty()) throw ContentError("no file is named");
  return std::make_unique<DiskReader>(folder_ / path);
}

Library DiskFiles::decodeModule(const std::string& bytes) { return readModuleFile(bytes); }

std::shared_ptr<const Picture> DiskFiles::decodeImage(std::string bytes) {
  const Rect bounds = measurePng(bytes);
  return Picture::make(Picture::Format::png, std::move(bytes), bounds);
}

std::string readFile(const std::filesystem::path& file) {
  DiskReader reader(file);
  return reader.read(reader.size());
}

}  // namespace quillmoor
