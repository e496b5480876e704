#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "levelstate/flag_sets.h"
#include "stage/clip.h"

namespace quillmoor {

// What `resets` brings back to its default, the flags aside.
struct LevelSettings {
  double volumse = 1;                  // the volume of the effects
  bool bgsoundon = false;              // the music is on
  bool effctsound = false;             // the effects are on
  std::int32_t timeCount = 0;          // seconds played
  std::int32_t langvar = 1;            // the frame of the language clip
  std::string currentlabel = "main1";  // the scene to enter when play starts
};

// The state of one controller level. It lives as long as the level's module.
class Data : public LevelSettings {
 public:
  explicit Data(const FlagSet& flagSet) : flagSet_(flagSet) {}

  std::string gsound;        // the name of the music, once it has first been started
  Handle<Clip> stageIns;     // the controller clip
  Audio::Channel sound = 0;  // the music's channel

  const Flags& flagNames() const { return flagSet_.names; }
  bool hasFlag(std::string_view name) const;
  // A name outside the level's set reads as false and cannot be set.
  bool flag(std::string_view name) const { return raised_.contains(name); }
  void setFlag(const std::string& name, bool value = true);
  bool allHold(const Flags& names) const;
  Flags trueFlags() const;

  // Brings the settings and every flag back to their defaults.
  void resets();
  // The input lock on and off. It is a plain switch on the controller clip: the last call decides.
  void enablefalse() { setInput(false, "enablefalse"); }
  void enabletrue() { setInput(true, "enabletrue"); }

 private:
  void setInput(bool on, const std::string& line);

  const FlagSet& flagSet_;
  std::set<std::string, std::less<>> raised_;
};

}  // namespace quillmoor
