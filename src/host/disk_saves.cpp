/*
 * Keeps one Store for each module path, whose save file is opened when first needed and then stays
 * open. Reads and writes go through attempt, which sets a damaged file aside, tries once more and
 * turns failure into false. Records that could not be written wait in memory, where read looks
 * first.
 */
#include "host/disk_saves.h"

#include <fmt/core.h>

#include <cctype>
#include <utility>

namespace quillmoor {
namespace {

namespace fs = std::filesystem;

// Gives the file's new path. Its log goes with it, or a fresh file would take that for its own.
fs::path setAside(const fs::path& file) {
  std::string aside = file.string() + ".damaged";
  for (int number = 2; fs::exists(aside); ++number) aside = fmt::format("{}.damaged-{}", file.string(), number);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (fs::exists(file.string() + suffix)) fs::rename(file.string() + suffix, aside + suffix);
  }
  return aside;
}

}  // namespace

fs::path DiskSaves::fileOf(const std::string& modulePath) const {
  std::string name;
  for (const unsigned char c : modulePath) {
    // A slash becomes %2F and a leading dot %2E, so no name can climb out of the folder. The
    // percent sign is escaped too, which keeps different paths apart: `a/b` gives `a%2Fb.sqlite`,
    // but `a%2Fb` gives `a%252Fb.sqlite`.
    const bool plain = (c < 128 && std::isalnum(c)) || c == ' ' || c == '-' || (c == '.' && !name.empty());
    name += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return folder_ / (name + ".sqlite");
}

SaveEntries DiskSaves::read(const std::string& modulePath, const std::string& record) {
  Store& store = storeOf(modulePath);
  if (store.unwritten.contains(record)) return store.unwritten.at(record);
  SaveEntries entries;
  // Without a file there is nothing to read, and attempt would create the folder.
  if (std::error_code error; fs::exists(store.path, error)) {
    attempt(store, [&](SaveFile& file) { entries = file.read(record); });
  }
  return entries;
}

void DiskSaves::write(const std::string& modulePath, const std::string& record, const SaveEntries& entries) {
  Store& store = storeOf(modulePath);
  if (attempt(store, [&](SaveFile& file) { file.write(record, entries); })) {
    store.unwritten.erase(record);
    store.failing = false;
  } else {
    store.unwritten[record] = entries;
  }
}

DiskSaves::Store& DiskSaves::storeOf(const std::string& modulePath) {
  return stores_.try_emplace(modulePath, Store{fileOf(modulePath)}).first->second;
}

bool DiskSaves::attempt(Store& store, const std::function<void(SaveFile&)>& operation) {
  const auto openAndRun = [&] {
    if (!store.file) {
      fs::create_directories(folder_);
      store.file.emplace(store.path);
    }
    operation(*store.file);
  };
  try {
    try {
      openAndRun();
    } catch (const DamagedSave& damage) {
      // Closed before setAside renames it; the second openAndRun then starts on a fresh file.
      store.file.reset();
      log_(fmt::format("\"{}\" is damaged ({}) and has been set aside as \"{}\"", store.path.string(), damage.what(),
                       setAside(store.path).filename().string()));
      openAndRun();
    }
    return true;
  } catch (const std::runtime_error& error) {
    // Dropped so that the next attempt opens the file anew. Filesystem errors, such as a folder
    // that cannot be created, also end here.
    store.file.reset();
    if (!std::exchange(store.failing, true)) {
      log_(fmt::format("\"{}\": progress cannot be saved: {}", store.path.string(), error.what()));
    }
    return false;
  }
}

}  // namespace quillmoor
