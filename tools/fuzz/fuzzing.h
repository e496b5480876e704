#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/programs.h"
#include "drive/noting_audio.h"
#include "drive/scratch_folder.h"
#include "host/disk_files.h"
#include "host/disk_saves.h"
#include "host/house_adverts.h"
#include "stage/stage.h"

namespace quillmoor {

// Each fuzzer defines it. It may throw nothing.
void fuzz(const std::string& input);

inline const std::filesystem::path& scratch() {
  static const ScratchFolder folder;
  return folder.path();
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A stage that knows every program, with its saves in the scratch folder and no other files.
struct BareApp {
  static void ignore(const std::string&) {}

  // Throws ContentError.
  void show(Library library) {
    const auto root = stage.addModule("fuzzed", std::move(library)).root();
    stage.runTurn([&] { stage.display().addChild(root); });
  }

  void tap(Point point) {
    stage.pointer().down(point);
    stage.pointer().up(point);
    stage.advance(300ms);
  }

  DiskFiles files{scratch() / "none"};
  NotingAudio audio;
  DiskSaves saves{scratch(), ignore};
  HouseAdverts adverts{stage, {}};
  Stage stage{{files, audio, saves, ignore}, allPrograms({}, adverts)};
};

}  // namespace quillmoor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillmoor::fuzz({reinterpret_cast<const char*>(data), size});
  return 0;
}
