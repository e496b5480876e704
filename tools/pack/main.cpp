/*
 * Compiles a content folder, adds the sound files and writes the result as one module file.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "host/disk_files.h"
#include "host/module_file.h"
#include "pack/compiler.h"

int main(int argc, char** argv) {
  using namespace quillmoor;
  std::filesystem::path folder;
  std::filesystem::path output;
  std::vector<std::filesystem::path> sounds;
  CLI::App options("Packs a folder of content into a module file.");
  options.add_option("folder", folder, "The folder that holds module.xml")->required();
  options.add_option("output", output, "The module file to write")->required();
  options.add_option("sounds", sounds, "Ogg files; each sound is named after its file");
  // Returns from main on bad arguments, and also after printing the help.
  CLI11_PARSE(options, argc, argv);

  try {
    Library library = pack::compile(folder);
    for (const auto& sound : sounds)
      library.sounds[sound.stem()] = std::make_shared<const std::string>(readFile(sound));
    // Written last, so a fault in the content or a sound leaves the output file untouched.
    writeModuleFile(library, output);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
