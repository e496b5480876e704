/*
 * Builds the parts of the game from its two folders and starts the shell module on the stage. The
 * shell's root joins the display inside a turn of the stage, and a content error is thrown on with
 * the module's path in front. Two free functions work out the folders to use by default.
 */
#include "app/app.h"

#include <fmt/core.h>

#include <cstdlib>

#include "app/programs.h"

namespace quillmoor {
namespace {

constexpr const char* kShellModule = "Shell.qmod";

}  // namespace

// Members are built in the order of their declaration in the class. adverts_ is handed stage_
// before that is built, so its constructor must not use the stage yet, while stage_ needs
// settings_ and adverts_ finished for its programs.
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
  const auto here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const auto installed = here.parent_path() / "share/quillmoor/Publish";
  // For /opt/bin/quillmoor this prefers /opt/bin/Publish, then /opt/share/quillmoor/Publish. If
  // neither exists, the first is returned.
  return !std::filesystem::exists(here / "Publish") && std::filesystem::exists(installed) ? installed
                                                                                          : here / "Publish";
}

// Not SDL_GetPrefPath: it fails where the folder cannot be made, and the game is to go on there.
std::filesystem::path defaultSavesFolder() {
  const auto variable = [](const char* name) {
    return std::filesystem::path(std::getenv(name) ? std::getenv(name) : "");
  };
  const auto data = variable("XDG_DATA_HOME");
  // An unset variable gives an empty path, which is not absolute, so HOME is used then too.
  return (data.is_absolute() ? data : variable("HOME") / ".local/share") / "quillmoor";
}

}  // namespace quillmoor
