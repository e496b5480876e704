#pragma once

#include <random>
#include <string>
#include <vector>

#include "drive/driver.h"

namespace quillmoor {

// The numbers of the levels that have a walkthrough.
std::vector<std::string> walkthroughLevels();
std::filesystem::path walkthroughOf(const std::string& level);
// The clip whose frames are the running level's scenes, or null.
const Clip* sceneClipOf(Stage& stage);
// How often a test repeats: the environment variable's number, for a long run, or `usual`.
int repetitions(const char* variable, int usual);

// Plays a level on from any state, by its walkthrough: from the first room, passing over the steps that cannot be taken
// because they have been taken already.
class Replayer {
 public:
  Replayer(Driver& driver, const std::string& level, unsigned seed);

  // From the app's start, or from the menu, into the level: it continues a saved game if there is one.
  void startApp();
  void enterLevel();
  // Out of any pause and any close-up, to the first room.
  void goToFirstRoom();
  // From the first room. It stops early at the level's end, and never on the way through the menu.
  void play(std::size_t steps);
  std::size_t length() const { return steps_.size(); }

  std::string scene() const;
  bool isOver() const { return scene() == "cong"; }
  // The targets that lead out of the scene, back or on to another room.
  std::vector<std::string> waysOut() const;

 private:
  bool tap(const std::string& target) { return driver_.run("tap " + target)["ok"]; }

  Driver& driver_;
  int entry_;
  std::mt19937 random_;
  std::vector<std::string> steps_;
};

}  // namespace quillmoor
