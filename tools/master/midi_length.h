#pragma once

#include <cstdint>
#include <span>

namespace quillmoor {

// The playing time of a standard MIDI file up to its last bar line, closing rests included.
// Throws std::runtime_error if the file is damaged or does not end on a bar line.
double wholeBarSeconds(std::span<const std::uint8_t> midiFile);

}  // namespace quillmoor
