#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "master/mastering.h"
#include "master/midi_length.h"

namespace quillmoor {
namespace {

// Two bars of 3/4 at 96 ticks a quarter, the first at 60 a minute and the second at 120. The second bar is silent.
std::vector<std::uint8_t> twoBarMidi(std::uint8_t paddingTicks) {
  // clang-format off
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96,
          'M', 'T', 'r', 'k', 0, 0, 0, 27,
          0, 0xFF, 0x58, 4, 3, 2, 24, 8,
          0, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40,
          0x82, 0x20, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20,
          0, 0xFF, 0x2F, 0,
          'M', 'T', 'r', 'k', 0, 0, 0, 20,
          0, 0xC0, 46,
          0, 0x90, 60, 80,
          0x82, 0x20, 60, 0,  // running status
          0x82, 0x20, 0xB0, 7, 100,
          paddingTicks, 0xFF, 0x2F, 0};
  // clang-format on
}

// A tone that starts at a zero crossing and dies away.
void addNote(Recording& recording, double startSeconds, double level) {
  const std::size_t start = std::lround(startSeconds * kSampleRate);
  for (std::size_t i = start; i < recording.size(); ++i) {
    const double time = static_cast<double>(i - start) / kSampleRate;
    const double value = level * std::exp(-3 * time) * std::sin(2 * std::numbers::pi * 110.3 * time);
    recording[i].left += value;
    recording[i].right -= value / 2;
  }
}

float peak(const Recording& recording) { return std::ranges::max(recording, {}, &StereoSample::left).left; }

TEST(Master, MeasuresWholeBarsThroughTempoChangesAndClosingRests) {
  std::vector<std::uint8_t> midi = twoBarMidi(5);
  EXPECT_DOUBLE_EQ(wholeBarSeconds(midi), 4.5);
  EXPECT_THROW(wholeBarSeconds(twoBarMidi(96)), std::runtime_error);
  midi.pop_back();
  EXPECT_THROW(wholeBarSeconds(midi), std::runtime_error);
}

TEST(Master, LoopStartsAsIfTheTuneHadJustBeenPlayed) {
  Recording played(50 * kSampleRate);
  for (int second = 0; second < 46; ++second) addNote(played, second, 0.1);

  // With the same note each second, the first second must sound like one from the middle, ringing notes included.
  const Recording loop = masterLoop(played, 46);
  ASSERT_EQ(loop.size(), 46u * kSampleRate);
  for (int i = 0; i < kSampleRate; ++i) {
    ASSERT_NEAR(loop[i].left, loop[20 * kSampleRate + i].left, 1e-5) << i;
    ASSERT_NEAR(loop[i].right, loop[20 * kSampleRate + i].right, 1e-5) << i;
  }
  EXPECT_GT(peak(masterEffect(played)), 2 * peak(loop));
  EXPECT_THROW(masterLoop(played, 44.9), std::runtime_error);
  EXPECT_THROW(masterLoop(Recording(played.size()), 46), std::runtime_error);
}

TEST(Master, EffectIsTrimmedAndLevelledHoweverLoudlyItWasPlayed) {
  for (const double level : {0.01, 1.5}) {
    Recording played(6 * kSampleRate);
    addNote(played, 1, level);
    const Recording effect = masterEffect(played);
    EXPECT_GT(effect[10].left, 0.01);
    EXPECT_NEAR(static_cast<double>(effect.size()) / kSampleRate, 1.85, 0.05);
    EXPECT_EQ(effect.back().left, 0);
    EXPECT_NEAR(peak(effect), 0.45, 0.01);
  }
  EXPECT_THROW(masterEffect(Recording(100)), std::runtime_error);
}

}  // namespace
}  // namespace quillmoor
