/*
 * Works out how many seconds a MIDI file's tune lasts, up to the bar line nearest its end. Every
 * track is walked event by event, collecting tempo and metre changes and the latest end into one
 * shared Timing, since those changes may stand in any track. The end is then snapped to a bar
 * line, and the stretches between tempo changes are added up.
 */
#include "master/midi_length.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace quillmoor {
namespace {

constexpr std::uint32_t kHeaderChunk = 0x4D546864;  // "MThd"
constexpr std::uint32_t kTrackChunk = 0x4D54726B;   // "MTrk"
constexpr std::uint32_t kMetaEvent = 0xFF;
constexpr std::uint32_t kTempo = 0x51;
constexpr std::uint32_t kTimeSignature = 0x58;

// abc2midi pads each track by about a twentieth of a quarter note.
constexpr double kPaddingQuarters = 0.1;

// A view of bytes that shrinks as they are read. A copy has its own position over the same bytes,
// which must outlive it. Reading past the end throws.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool atEnd() const { return bytes_.empty(); }

  Reader take(std::size_t count) {
    if (count > bytes_.size()) throw std::runtime_error("the MIDI file is cut short");
    const Reader taken(bytes_.first(count));
    bytes_ = bytes_.subspan(count);
    return taken;
  }

  // The most significant byte comes first: 0x01 0xE0 is 480. Four bytes are the most that fit.
  std::uint32_t number(std::size_t byteCount) {
    std::uint32_t value = 0;
    for (const std::uint8_t byte : take(byteCount).bytes_) value = value << 8 | byte;
    return value;
  }

  std::uint32_t variableNumber() {
    std::uint32_t value = 0;
    while (true) {
      const std::uint32_t byte = number(1);
      // Seven bits come from each byte, and a set top bit means that more follow: 0x81 0x48 is 128
      // + 72 = 200.
      value = value << 7 | (byte & 0x7F);
      if (byte < 0x80) return value;
    }
  }

  Reader chunk(std::uint32_t type) {
    if (number(4) != type) throw std::runtime_error("not a MIDI file");
    return take(number(4));
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// Positions are in quarter notes from the start. Both maps begin with MIDI's defaults.
struct Timing {
  std::map<double, double> secondsPerQuarter = {{0, 0.5}};
  std::map<double, double> quartersPerBar = {{0, 4}};
  double end = 0;
};

void readMetaEvent(Reader& track, double position, Timing& timing) {
  const std::uint32_t type = track.number(1);
  // Taking the stated length at once moves the track past the event, whatever its type and however
  // little of it is read here.
  Reader data = track.take(track.variableNumber());
  if (type == kTempo) {
    // The file gives microseconds per quarter, so 500000 is 0.5 s. A change at position 0 replaces
    // the default.
    timing.secondsPerQuarter[position] = data.number(3) / 1e6;
  } else if (type == kTimeSignature) {
    // Read in a statement of its own because the order of two reads within one expression is not
    // fixed.
    const double beats = data.number(1);
    // The second byte is a power of two: 6/8 is stored as 6 and 3, and gives 4 * 6 / 8 = 3
    // quarters.
    timing.quartersPerBar[position] = 4 * beats / std::exp2(data.number(1));
  }
}

std::size_t dataByteCount(std::uint32_t status) {
  const bool programOrPressure = status >= 0xC0 && status < 0xE0;
  return programOrPressure ? 1 : 2;
}

void readTrack(Reader track, double ticksPerQuarter, Timing& timing) {
  std::uint64_t tick = 0;
  std::uint32_t runningStatus = 0;
  while (!track.atEnd()) {
    // The time before an event counts from the previous one, whatever its kind, so it is added up
    // before the event is looked at.
    tick += track.variableNumber();
    const std::uint32_t first = track.number(1);
    if (first == kMetaEvent) {
      readMetaEvent(track, tick / ticksPerQuarter, timing);
    } else if (first >= 0xF0) {  // system exclusive
      track.take(track.variableNumber());
    } else if (first >= 0x80) {
      runningStatus = first;
      track.take(dataByteCount(runningStatus));
    } else {  // the status is left out, so this was already data
      track.take(dataByteCount(runningStatus) - 1);
    }
  }
  timing.end = std::max(timing.end, tick / ticksPerQuarter);
}

Timing readTiming(Reader file) {
  Reader header = file.chunk(kHeaderChunk);
  header.take(2);  // the format
  const std::uint32_t trackCount = header.number(2);
  const double ticksPerQuarter = header.number(2);
  Timing timing;
  for (std::uint32_t i = 0; i < trackCount; ++i) readTrack(file.chunk(kTrackChunk), ticksPerQuarter, timing);
  return timing;
}

double lastBarLine(const Timing& timing) {
  const auto [meterStart, bar] = *timing.quartersPerBar.rbegin();
  // Counts bars from the last change of metre. With bars of 4 from 0, an end at 32.05 is 8.01
  // bars, which rounds to the line at 32, within the padding allowed.
  const double barLine = meterStart + std::round((timing.end - meterStart) / bar) * bar;
  if (std::abs(timing.end - barLine) < kPaddingQuarters) return barLine;
  throw std::runtime_error("the tune is not a whole number of bars long; check its first and last bar");
}

double secondsAt(double position, const Timing& timing) {
  double seconds = 0;
  // Goes back from the last tempo: with 0.5 s per quarter from 0 and 0.25 from 8, position 12
  // takes 4 * 0.25 + 8 * 0.5 = 5 s. A tempo that starts after the position adds nothing.
  for (auto tempo = timing.secondsPerQuarter.rbegin(); tempo != timing.secondsPerQuarter.rend(); ++tempo) {
    const double start = std::min(tempo->first, position);
    seconds += (position - start) * tempo->second;
    position = start;
  }
  return seconds;
}

}  // namespace

double wholeBarSeconds(std::span<const std::uint8_t> midiFile) {
  const Timing timing = readTiming(Reader(midiFile));
  return secondsAt(lastBarLine(timing), timing);
}

}  // namespace quillmoor
