/*
 * Compiles a module folder, lays the chosen subjects out on one sheet and writes that as a PNG.
 * The command line is parsed straight into the local variables, so they hold their defaults where
 * an option is absent. An exception from any later step becomes one line on stderr and exit code
 * 1.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <limits>

#include "host/painter.h"
#include "look/sheet.h"
#include "pack/compiler.h"

int main(int argc, char** argv) {
  using namespace quillmoor;
  std::filesystem::path folder;
  std::filesystem::path output;
  std::vector<std::string> subjects;
  int width = 1280;
  look::Options look;
  CLI::App options("Draws scenes and symbols straight from their sources.");
  options.add_option("folder", folder, "The folder that holds module.xml")->required();
  options.add_option("output", output, "The PNG file to write")->required();
  options.add_option("subjects", subjects, "Labels, symbols (all frames) or symbol:frame")->required();
  options.add_option("--width", width, "Of the whole sheet, in pixels")->check(CLI::Range(16, 8192));
  options.add_option("--columns", look.columns);
  options.add_option("--frame", look.frame, "Show every clip that can play at this frame")->check(CLI::PositiveNumber);
  // Shares its variable with --frame. The layout caps the number at the length of each clip, so
  // the largest int means the last frame of them all.
  options.add_flag_callback(
      "--open", [&] { look.frame = std::numeric_limits<int>::max(); }, "Show every such clip at its last frame");
  options.add_flag("--unhide", look.unhide, "Show what is placed hidden, such as filled sockets");
  options.add_flag("--spots", look.spots, "Outline the hit area of everything that has a name");
  options.add_option("--view", look.view, "The part of a symbol to show: x,y,width,height")
      ->expected(4)
      ->delimiter(',');
  // Returns from main by itself after a parse error or a request for help.
  CLI11_PARSE(options, argc, argv);

  try {
    const look::Sheet sheet = look::sheetOf(pack::compile(folder), subjects, look);
    // The height follows from the sheet's proportions: a sheet of 800 by 600 painted 1280 wide
    // becomes 960 high.
    Painter painter(width, static_cast<int>(std::lround(width * sheet.bounds.height / sheet.bounds.width)));
    painter.paint(sheet.items, sheet.bounds);
    painter.writePng(output);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
