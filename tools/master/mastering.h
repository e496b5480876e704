#pragma once

#include <vector>

namespace quillmoor {

// Must equal the rate in cmake/Sounds.cmake.
inline constexpr int kSampleRate = 44100;

// One instant of stereo sound; full scale is 1.
struct StereoSample {
  float left = 0;
  float right = 0;
};

using Recording = std::vector<StereoSample>;

// Makes a seamless loop of the given length at background loudness: what rings on past the end is mixed into the start.
// Throws std::runtime_error if the loop is too short for a level's tune, or silent.
Recording masterLoop(Recording played, double loopSeconds);

// Trims the silence from both ends and sets the peak well above the music. Throws std::runtime_error if it is silent.
Recording masterEffect(const Recording& played);

}  // namespace quillmoor
