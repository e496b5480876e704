/*
 * Brings a recording to a fixed loudness, as a loop or as an effect. A loop is folded to its
 * length before it is measured, because the mixed-in tail can raise the peak. An effect is
 * trimmed, faded and then amplified. Both reject silence before dividing by a measured level.
 */
#include "master/mastering.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quillmoor {
namespace {

constexpr double kShortestLoopSeconds = 45;
constexpr double kFadeSeconds = 0.02;

// Decibels from full scale. The two peaks together stay under it, so an effect over the music cannot clip.
constexpr double kMusicAverageDb = -29;
// As amplitudes the two peaks are about 0.282 and 0.447, together 0.729 of full scale.
constexpr double kMusicPeakLimitDb = -11;
constexpr double kEffectPeakDb = -7;
constexpr double kSilenceDb = -80;

// Decibels from an effect's own peak.
constexpr double kTrimDb = -48;

double amplitude(double decibels) { return std::pow(10, decibels / 20); }

std::size_t sampleCount(double seconds) { return std::lround(seconds * kSampleRate); }

float magnitude(StereoSample sample) { return std::max(std::abs(sample.left), std::abs(sample.right)); }

double audiblePeak(const Recording& recording) {
  float peak = 0;
  for (const StereoSample sample : recording) peak = std::max(peak, magnitude(sample));
  if (peak < amplitude(kSilenceDb)) throw std::runtime_error("the score is silent");
  return peak;
}

double rootMeanSquare(const Recording& recording) {
  double sum = 0;
  for (const auto [left, right] : recording) sum += left * left + right * right;
  return std::sqrt(sum / (2 * recording.size()));
}

void scale(StereoSample& sample, double gain) {
  sample.left *= gain;
  sample.right *= gain;
}

void amplify(Recording& recording, double gain) {
  for (StereoSample& sample : recording) scale(sample, gain);
}

// A sound that is cut off, however quietly, would end on a step.
void fadeOut(Recording& recording, std::size_t notBefore = 0) {
  // The fade lasts 882 samples at most, and no more than half of what follows notBefore, so a very
  // short sound keeps its beginning.
  const std::size_t length = std::min(sampleCount(kFadeSeconds), (recording.size() - notBefore) / 2);
  // Runs backwards from the last sample, which becomes exactly 0.
  for (std::size_t i = 0; i < length; ++i) scale(recording[recording.size() - 1 - i], static_cast<double>(i) / length);
}

void foldTail(Recording& recording, std::size_t loopLength) {
  if (recording.size() > loopLength) fadeOut(recording, loopLength);
  for (std::size_t i = loopLength; i < recording.size(); ++i) {
    // The remainder wraps a tail longer than the loop round again. Sources lie past the loop and
    // targets within it, so nothing is added twice.
    recording[i % loopLength].left += recording[i].left;
    recording[i % loopLength].right += recording[i].right;
  }
  // Pads with silence if the recording is shorter than the loop.
  recording.resize(loopLength);
}

}  // namespace

Recording masterLoop(Recording played, double loopSeconds) {
  if (loopSeconds < kShortestLoopSeconds) {
    throw std::runtime_error(
        fmt::format("the tune lasts {:.2f} s; it needs at least {} s", loopSeconds, kShortestLoopSeconds));
  }
  foldTail(played, sampleCount(loopSeconds));
  const double highestGain = amplitude(kMusicPeakLimitDb) / audiblePeak(played);
  // The smaller gain wins. For a peak of 0.5 the limit is 0.564; an average of 0.1 asks for 0.355
  // and gets it, while 0.05 asks for 0.71 and is held to the limit.
  amplify(played, std::min(amplitude(kMusicAverageDb) / rootMeanSquare(played), highestGain));
  return played;
}

Recording masterEffect(const Recording& played) {
  const double peak = audiblePeak(played);
  const auto audible = [floor = peak * amplitude(kTrimDb)](StereoSample sample) { return magnitude(sample) > floor; };
  // The peak itself is above the floor, so both searches succeed. The base of the reverse iterator
  // is one past the last audible sample, and quiet stretches in between stay.
  Recording effect(std::find_if(played.begin(), played.end(), audible),
                   std::find_if(played.rbegin(), played.rend(), audible).base());
  fadeOut(effect);
  amplify(effect, amplitude(kEffectPeakDb) / peak);
  return effect;
}

}  // namespace quillmoor
