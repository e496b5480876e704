#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "stage/platform.h"

namespace quillmoor {

class Mixer;

// Plays through the machine's sound device, which is opened for the first sound; without one the game is silent.
// Opening and decoding would stall a frame, so the device is worked by a thread of its own, which also calls `log`.
class DeviceAudio : public Audio {
 public:
  explicit DeviceAudio(Log log) : log_(std::move(log)) {}

  Channel play(const std::string& name, const Sound& sound, int times, double volume) override;
  void setVolume(Channel channel, double volume) override;
  void stop(Channel channel) override;
  bool isPlaying(Channel channel) const override;

 private:
  using Order = std::function<void(Mixer*)>;  // the mixer is null if there is no device

  void post(Order order);
  Order nextOrder(const std::stop_token& stop);
  void serve(const std::stop_token& stop);

  Log log_;
  Channel lastChannel_ = 0;
  std::set<Channel> unstopped_;
  std::atomic<Channel> lastServed_ = 0;
  std::mutex mutex_;
  std::condition_variable_any posted_;
  std::deque<Order> orders_;
  std::jthread thread_;
};

}  // namespace quillmoor
