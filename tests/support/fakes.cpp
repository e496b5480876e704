/*
 * Serves files, sounds and saved games from memory, and records what the program under test asks
 * for so that a test can check it afterwards. A module passes through here as bytes: open() hands
 * them out in pieces, and decodeModule() takes the joined bytes as the key to the library that was
 * added with them.
 */
#include "support/fakes.h"

#include <algorithm>

namespace quillmoor {
namespace {

class MemoryReader : public Files::Reader {
 public:
  explicit MemoryReader(std::string bytes) : bytes_(std::move(bytes)) {}

  std::size_t size() const override { return bytes_.size(); }

  std::string read(std::size_t most) override {
    // After the last piece done_ equals the size, for which substr gives an empty string instead
    // of throwing.
    std::string piece = bytes_.substr(done_, most);
    done_ += piece.size();
    return piece;
  }

 private:
  std::string bytes_;
  std::size_t done_ = 0;
};

}  // namespace

void FakeFiles::addModule(const std::string& path, Library library, std::size_t size) {
  std::string bytes = "module " + path;
  // The path makes the key differ between modules, so it must not be cut off: "module a.qmod"
  // keeps its 13 characters at size 0 and gets 87 zero bytes at size 100.
  bytes.resize(std::max(size, bytes.size()));
  // The key is copied here, before the next line moves the bytes away.
  libraries_[bytes] = std::move(library);
  add(path, std::move(bytes));
}

std::unique_ptr<Files::Reader> FakeFiles::open(const std::string& path) {
  opened.push_back(path);
  const auto file = files_.find(path);
  // Only a path without an entry falls through to the folder. An entry without bytes marks a
  // removed file and must end in the error below.
  if (file == files_.end() && hasFolder_) return DiskFiles::open(path);
  if (file == files_.end() || !file->second) throw ContentError("No such file or directory");
  return std::make_unique<MemoryReader>(*file->second);
}

Library FakeFiles::decodeModule(const std::string& bytes) {
  const auto library = libraries_.find(bytes);
  return library == libraries_.end() ? DiskFiles::decodeModule(bytes) : library->second;
}

Audio::Channel FakeAudio::play(const std::string& name, const Sound& /*sound*/, int times, double volume) {
  started_.push_back(name);
  playbacks.push_back({name, times, volume});
  // The size after the push is the new entry's index plus one, which leaves 0 to mean no channel.
  // Stopped sounds keep their entries, or later channels would point at the wrong ones.
  return playbacks.size();
}

void FakeAudio::setVolume(Channel channel, double volume) {
  if (isPlaying(channel)) playbacks[channel - 1].volume = volume;
}

void FakeAudio::stop(Channel channel) {
  if (isPlaying(channel)) playbacks[channel - 1].playing = false;
}

bool FakeAudio::isPlaying(Channel channel) const { return channel != 0 && playbacks.at(channel - 1).playing; }

std::vector<std::pair<std::string, double>> FakeAudio::playing() const {
  std::vector<std::pair<std::string, double>> sounds;
  for (const Playback& playback : playbacks) {
    if (playback.playing) sounds.emplace_back(playback.name, playback.volume);
  }
  return sounds;
}

SaveEntries FakeSaves::read(const std::string& modulePath, const std::string& record) {
  // A lookup by find() keeps a mere read from creating an empty record.
  const auto found = records.find({modulePath, record});
  return found == records.end() ? SaveEntries{} : found->second;
}

void FakeSaves::write(const std::string& modulePath, const std::string& record, const SaveEntries& entries) {
  records[{modulePath, record}] = entries;
  writes.push_back({modulePath, record, entries});
}

}  // namespace quillmoor
