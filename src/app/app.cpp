#include "app/app.h"

#include <fmt/core.h>

#include "app/programs.h"

namespace quillmoor {
namespace {

constexpr const char* kShellModule = "Shell.qmod";

}  // namespace

App::App(const std::filesystem::path& publishFolder, const std::filesystem::path& savesFolder, Audio& audio,
         const Log& log)
    : settings_(readSettings(publishFolder / "settings.json", log)),
      files_(publishFolder),
      saves_(savesFolder, log),
      adverts_(stage_, settings_.advertIds()),
      stage_({files_, audio, saves_, log}, allPrograms(settings_, adverts_)) {
  const auto file = publishFolder / kShellModule;
  try {
    Module& shell = stage_.addModule(kShellModule, files_.decodeModule(readFile(file)));
    stage_.runTurn([&] { stage_.display().addChild(shell.root()); });
  } catch (const ContentError& error) {
    throw ContentError(fmt::format("\"{}\": {}", file.string(), error.what()));
  }
}

std::filesystem::path defaultPublishFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Publish";
}

}  // namespace quillmoor
