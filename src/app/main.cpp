/*
 * Reads the command line into the options, plays the game until the main loop returns, and turns
 * an exception from play into a line on stderr and exit code 1. The options start with their
 * defaults, so the parser changes only what the player names.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "app/main_loop.h"
#include "app/size_option.h"
#include "host/device_audio.h"
#include "host/window.h"

namespace quillmoor {
namespace {

struct Options {
  std::filesystem::path publish = defaultPublishFolder();
  std::filesystem::path saves;
  bool windowed = false;
  Size size{1200, 720};
};

void writeLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

void play(const Options& options) {
  // Declared first, since closing the window shuts SDL down, which the sound must not outlive.
  std::unique_ptr<Window> window;
  DeviceAudio audio(writeLine);
  // An empty saves path means that none was given, and only then is the default worked out.
  App app(options.publish, options.saves.empty() ? defaultSavesFolder() : options.saves, audio, writeLine);
  // A copy, because the app hands out its settings as const and --windowed is to change them for
  // the window alone.
  Settings settings = app.settings();
  if (options.windowed) settings.fullScreen = false;
  // Made after the app, so that a shell that fails to load ends in a message before a window
  // opens.
  window = std::make_unique<Window>(settings, options.size);
  runMainLoop(app.stage(), *window);
}

}  // namespace
}  // namespace quillmoor

int main(int argc, char** argv) {
  using namespace quillmoor;

  Options options;
  CLI::App commandLine("Quillmoor: eight escape rooms in a house on the moor. Escape ends the game.");
  commandLine.set_version_flag("--version", "Quillmoor " QUILLMOOR_VERSION);
  CLI::Option* windowed = commandLine.add_flag("--windowed", options.windowed, "Play in a window, not full screen");
  // needs makes --size an error unless --windowed is given as well.
  addSizeOption(commandLine, options.size, "The window's size (default: 1200x720)")->needs(windowed);
  commandLine
      .add_option("--publish", options.publish, "The game's data (default: the Publish folder that came with it)")
      ->type_name("DIR");
  commandLine.add_option("--saves", options.saves, "The save files (default: ~/.local/share/quillmoor)")
      ->type_name("DIR");
  // On --help, --version or a bad option this macro returns from main with the parser's exit code.
  CLI11_PARSE(commandLine, argc, argv);

  try {
    play(options);
  } catch (const std::exception& error) {
    writeLine(std::string("quillmoor: ") + error.what());
    return 1;
  }
}
