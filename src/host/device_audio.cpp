/*
 * Queues sound orders on the caller's thread and carries them out in order on a worker thread,
 * which alone owns the Mixer. The caller's side keeps the channels that nobody has stopped, and
 * the worker reports through lastServed_ how far it has come.
 */
#include "host/device_audio.h"

#include <SDL.h>
#include <fmt/core.h>

#include "host/mixer.h"

namespace quillmoor {

Audio::Channel DeviceAudio::play(const std::string& name, const Sound& sound, int times, double volume) {
  std::erase_if(unstopped_, [&](Channel channel) { return !isPlaying(channel); });
  const Channel channel = ++lastChannel_;
  unstopped_.insert(channel);
  post([=, this](Mixer* mixer) {
    try {
      if (mixer) mixer->play(channel, sound, times, volume);
    } catch (const std::runtime_error& error) {
      log_(fmt::format("The sound {} cannot be played: {}", name, error.what()));
    }
    // Set even if the play failed or there is no mixer, or the channel would seem to wait for
    // ever. It follows the play, so that isPlaying sees no gap between the two.
    lastServed_ = channel;
  });
  return channel;
}

void DeviceAudio::setVolume(Channel channel, double volume) {
  if (!isPlaying(channel)) return;
  post([=](Mixer* mixer) {
    if (mixer) mixer->setVolume(channel, volume);
  });
}

void DeviceAudio::stop(Channel channel) {
  if (!unstopped_.erase(channel)) return;
  post([=](Mixer* mixer) {
    if (mixer) mixer->stop(channel);
  });
}

bool DeviceAudio::isPlaying(Channel channel) const {
  // Channels are served in rising order: with lastServed_ at 3, channel 5 still waits and counts
  // as playing, while for channel 3 the mixer decides.
  return unstopped_.contains(channel) && (channel > lastServed_ || Mixer::isPlaying(channel));
}

void DeviceAudio::post(Order order) {
  if (!thread_.joinable()) thread_ = std::jthread([this](const std::stop_token& stop) { serve(stop); });
  const std::lock_guard lock(mutex_);
  orders_.push_back(std::move(order));
  posted_.notify_one();
}

DeviceAudio::Order DeviceAudio::nextOrder(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  // After a stop request this is false only once the queue is empty, so orders already posted are
  // still served.
  if (!posted_.wait(lock, stop, [&] { return !orders_.empty(); })) return {};
  Order order = std::move(orders_.front());
  orders_.pop_front();
  return order;
}

void DeviceAudio::serve(const std::stop_token& stop) {
  std::unique_ptr<Mixer> mixer;
  try {
    mixer = std::make_unique<Mixer>();
  } catch (const std::runtime_error& error) {
    log_(fmt::format("There is no sound device, so the game is silent ({})", error.what()));
  }
  while (const Order order = nextOrder(stop)) order(mixer.get());
  mixer.reset();
  SDL_TLSCleanup();  // SDL frees what it keeps for a thread only if it started the thread itself
}

}  // namespace quillmoor
