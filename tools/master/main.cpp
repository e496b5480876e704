/*
 * Reads raw float samples, masters them as an effect or, given a MIDI file, as a loop of that
 * tune's length, and writes 16-bit samples. The output file is opened after mastering has
 * succeeded, so a silent or unsuitable score leaves an earlier output untouched.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "master/mastering.h"
#include "master/midi_length.h"

namespace quillmoor {
namespace {

static_assert(std::endian::native == std::endian::little, "raw samples are read and written as they lie in memory");

// Fills the elements byte for byte, so the type must be laid out as the file is: a StereoSample is
// 8 bytes, left then right. Bytes that do not fill a last element are ignored. A missing file
// throws from file_size.
template <typename Element>
std::vector<Element> readFile(const std::string& path) {
  std::vector<Element> elements(std::filesystem::file_size(path) / sizeof(Element));
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(elements.data()), elements.size() * sizeof(Element));
  if (!file) throw std::runtime_error("cannot read " + path);
  return elements;
}

void writeSixteenBit(const Recording& recording, const std::string& path) {
  std::vector<std::int16_t> values;
  for (const auto [left, right] : recording) {
    // Samples must lie within -1 to 1 to fit; 0.5 becomes 16383.5, which rounds to 16384. Left and
    // right alternate in the file.
    for (const float value : {left, right}) values.push_back(std::lround(value * INT16_MAX));
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(std::int16_t));
  // Small writes may sit in the buffer, so a full disk might not show until the flush; the
  // destructor would not report it.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

Recording master(const Recording& played, const std::string& loopMidiPath) {
  if (loopMidiPath.empty()) return masterEffect(played);
  return masterLoop(played, wholeBarSeconds(readFile<std::uint8_t>(loopMidiPath)));
}

}  // namespace
}  // namespace quillmoor

int main(int argc, char** argv) {
  using namespace quillmoor;

  std::string input, output, loopMidiPath, name = "quillmoor-master";
  CLI::App app("Turns a synthesiser's raw 44.1 kHz stereo output into a levelled effect or a seamless loop.");
  app.add_option("input", input, "32-bit float samples")->required();
  app.add_option("output", output, "16-bit samples")->required();
  app.add_option("--loop", loopMidiPath, "Make a loop as long as this MIDI file, not an effect");
  app.add_option("--name", name, "The score to name in error messages");
  CLI11_PARSE(app, argc, argv);

  try {
    writeSixteenBit(master(readFile<StereoSample>(input), loopMidiPath), output);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: error: {}\n", name, error.what());
    return 1;
  }
}
