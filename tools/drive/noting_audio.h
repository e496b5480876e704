#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "stage/platform.h"

namespace quillmoor {

// Plays nothing and notes what was asked for. A single sound is over at once; a loop runs until it is stopped.
class NotingAudio : public Audio {
 public:
  Channel play(const std::string& name, const Sound&, int times, double) override {
    started_.push_back(name);
    ++lastChannel_;
    if (times > 1) loops_.insert(lastChannel_);
    return lastChannel_;
  }
  void setVolume(Channel, double) override {}
  void stop(Channel channel) override { loops_.erase(channel); }
  bool isPlaying(Channel channel) const override { return loops_.contains(channel); }

  bool isSilent() const { return loops_.empty(); }
  std::vector<std::string> takeStarted() { return std::exchange(started_, {}); }

 private:
  Channel lastChannel_ = 0;
  std::set<Channel> loops_;
  std::vector<std::string> started_;
};

}  // namespace quillmoor
