#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/disk_files.h"
#include "stage/platform.h"

namespace quillmoor {

// Files in memory, in front of an optional folder. Bytes that are no added module go to the real decoders.
class FakeFiles : public DiskFiles {
 public:
  explicit FakeFiles(const std::optional<std::filesystem::path>& folder = {})
      : DiskFiles(folder.value_or("")), hasFolder_(folder.has_value()) {}

  void add(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
  // The file is padded to `size` bytes, for loads that are to take several steps.
  void addModule(const std::string& path, Library library, std::size_t size = 0);
  // The file is missing, even if the folder has it.
  void remove(const std::string& path) { files_[path].reset(); }

  std::unique_ptr<Reader> open(const std::string& path) override;
  Library decodeModule(const std::string& bytes) override;

  std::vector<std::string> opened;

 private:
  bool hasFolder_;
  std::map<std::string, std::optional<std::string>> files_;
  std::map<std::string, Library> libraries_;  // by the bytes that stand for them
};

// No sound ends by itself: it plays until it is stopped.
class FakeAudio : public Audio {
 public:
  struct Playback {
    std::string name;
    int times;
    double volume;
    bool playing = true;
  };

  Channel play(const std::string& name, const Sound& sound, int times, double volume) override;
  void setVolume(Channel channel, double volume) override;
  void stop(Channel channel) override;
  bool isPlaying(Channel channel) const override;

  // The names of the sounds started since the call before.
  std::vector<std::string> takeStarted() { return std::exchange(started_, {}); }
  // The name and volume of each sound that plays, oldest first.
  std::vector<std::pair<std::string, double>> playing() const;

  std::vector<Playback> playbacks;  // channel 1 first

 private:
  std::vector<std::string> started_;
};

class FakeSaves : public Saves {
 public:
  struct Write {
    std::string modulePath;
    std::string record;
    SaveEntries entries;
  };

  SaveEntries read(const std::string& modulePath, const std::string& record) override;
  void write(const std::string& modulePath, const std::string& record, const SaveEntries& entries) override;

  std::map<std::pair<std::string, std::string>, SaveEntries> records;  // by module path and record name
  std::vector<Write> writes;
};

// It must outlive every stage that is given its platform().
struct FakePlatform {
  explicit FakePlatform(const std::optional<std::filesystem::path>& folder = {}) : files(folder) {}

  Platform platform() {
    return {files, audio, saves, [this](const std::string& line) { log.push_back(line); }};
  }

  FakeFiles files;
  FakeAudio audio;
  FakeSaves saves;
  std::vector<std::string> log;
};

}  // namespace quillmoor
