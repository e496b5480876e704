#include "host/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "stage/module.h"

namespace quillmoor {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kVoices = 16;
constexpr Audio::Channel kFree = 0;

// Which channel each voice, and the one stream, is playing. Global, since SDL_mixer's callbacks take no context.
std::array<std::atomic<Audio::Channel>, kVoices> voiceChannels;
std::atomic<Audio::Channel> streamChannel;

std::optional<int> voiceOf(Audio::Channel channel) {
  const auto found = std::ranges::find(voiceChannels, channel, [](const auto& held) { return held.load(); });
  return found == voiceChannels.end() ? std::nullopt : std::optional<int>(found - voiceChannels.begin());
}

int levelOf(double volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)); }

SDL_RWops* readerOf(const Sound& sound) { return SDL_RWFromConstMem(sound->data(), static_cast<int>(sound->size())); }

[[noreturn]] void fail() { throw std::runtime_error(SDL_GetError()); }

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card, ALSA writes a page of its own to standard error.
void quietenAlsa() {
  if (void* setHandler = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")) {
    reinterpret_cast<int (*)(decltype(&ignoreAlsaError))>(setHandler)(ignoreAlsaError);
  }
}

}  // namespace

Mixer::Mixer() : music_(nullptr, Mix_FreeMusic) {
  quietenAlsa();
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferSamples) != 0) fail();
  Mix_AllocateChannels(kVoices);
  Mix_ChannelFinished([](int voice) { voiceChannels[voice] = kFree; });
  Mix_HookMusicFinished([] { streamChannel = kFree; });
}

Mixer::~Mixer() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  music_.reset();
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::play(Audio::Channel channel, const Sound& sound, int times, double volume) {
  if (times > 1 && streamChannel == kFree) return stream(channel, sound, times, volume);
  Mix_Chunk* chunk = decoded(sound);
  const auto voice = voiceOf(kFree);
  if (!voice) return;  // one more would not be heard
  Mix_Volume(*voice, levelOf(volume));
  voiceChannels[*voice] = channel;
  if (Mix_PlayChannel(*voice, chunk, times == kForever ? -1 : std::max(times, 1) - 1) >= 0) return;
  voiceChannels[*voice] = kFree;
  fail();
}

void Mixer::stream(Audio::Channel channel, const Sound& sound, int times, double volume) {
  music_.reset(Mix_LoadMUSType_RW(readerOf(sound), MUS_OGG, SDL_TRUE));
  streamed_ = sound;
  if (!music_) fail();
  Mix_VolumeMusic(levelOf(volume));
  streamChannel = channel;
  if (Mix_PlayMusic(music_.get(), times == kForever ? -1 : times) == 0) return;
  streamChannel = kFree;
  fail();
}

Mix_Chunk* Mixer::decoded(const Sound& sound) {
  // A sound that is held only here belonged to a module that has been unloaded.
  std::erase_if(chunks_, [](const auto& entry) { return entry.first.use_count() == 1; });
  auto& chunk = chunks_.try_emplace(sound, nullptr, Mix_FreeChunk).first->second;
  if (!chunk) {
    // SDL_mixer does not close a reader whose bytes it does not recognise, even when it is told to.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> reader(readerOf(sound), SDL_RWclose);
    chunk.reset(Mix_LoadWAV_RW(reader.get(), SDL_FALSE));
  }
  if (!chunk) fail();
  return chunk.get();
}

void Mixer::setVolume(Audio::Channel channel, double volume) {
  if (streamChannel == channel) Mix_VolumeMusic(levelOf(volume));
  if (const auto voice = voiceOf(channel)) Mix_Volume(*voice, levelOf(volume));
}

void Mixer::stop(Audio::Channel channel) {
  if (streamChannel == channel) Mix_HaltMusic();
  if (const auto voice = voiceOf(channel)) Mix_HaltChannel(*voice);
}

bool Mixer::isPlaying(Audio::Channel channel) { return streamChannel == channel || voiceOf(channel); }

}  // namespace quillmoor
