#pragma once

#include <map>
#include <memory>

#include "stage/platform.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace quillmoor {

// The open sound device; there can be only one. A loop is streamed, and an effect is decoded once and kept.
// Its operations can take many milliseconds, and throw std::runtime_error with the reason.
class Mixer {
 public:
  Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer();

  void play(Audio::Channel channel, const Sound& sound, int times, double volume);
  void setVolume(Audio::Channel channel, double volume);
  void stop(Audio::Channel channel);
  // May be asked from any thread.
  static bool isPlaying(Audio::Channel channel);

 private:
  void stream(Audio::Channel channel, const Sound& sound, int times, double volume);
  Mix_Chunk* decoded(const Sound& sound);

  Sound streamed_;
  std::unique_ptr<_Mix_Music, void (*)(_Mix_Music*)> music_;
  std::map<Sound, std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>> chunks_;
};

}  // namespace quillmoor
