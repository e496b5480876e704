/*
 * Plays a level's recorded walkthrough against the running app, whatever state the level is in.
 * The constructor keeps the commands that belong to the level itself; startApp() or enterLevel()
 * gets into it, goToFirstRoom() walks to where those commands begin, and play() runs them. Answers
 * of the replayed steps are ignored, so a step that was already done in a saved game simply fails
 * and is passed over.
 */
#include "support/replayer.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "drive/targets.h"
#include "support/folders.h"

namespace quillmoor {
namespace {

constexpr int kLevelBeforeFirst = 33;
// Bounds the random walk, so that a level with no way to its first room ends in an error instead
// of a hang.
constexpr int kLongestWalk = 2000;

}  // namespace

std::vector<std::string> walkthroughLevels() {
  // The set puts the names in order, as a directory is listed in no particular one.
  std::set<std::string> levels;
  for (const auto& file : std::filesystem::directory_iterator(kSourceFolder / "tests/walkthroughs")) {
    if (file.path().extension() == ".txt") levels.insert(file.path().stem());
  }
  return {levels.begin(), levels.end()};
}

std::filesystem::path walkthroughOf(const std::string& level) {
  return kSourceFolder / "tests/walkthroughs" / (level + ".txt");
}

const Clip* sceneClipOf(Stage& stage) {
  const auto* holder = dynamic_cast<const Clip*>(findNode(stage.display(), "ContainerMc"));
  if (!holder || holder->children().empty()) return nullptr;
  const auto& root = static_cast<const Clip&>(*holder->children().front());
  // Some levels keep their scenes in a child of the root, others in the root itself.
  return root.findChild("gameMc") ? &root.child("gameMc") : &root;
}

int repetitions(const char* variable, int usual) {
  // A variable that is set but holds no number gives 0.
  return std::getenv(variable) ? std::atoi(std::getenv(variable)) : usual;
}

// A walkthrough's first expectation of the first room ends its way through the menu.
Replayer::Replayer(Driver& driver, const std::string& level, unsigned seed)
    : driver_(driver), entry_(std::stoi(level) - kLevelBeforeFirst), random_(seed) {
  std::ifstream script(walkthroughOf(level));
  bool inLevel = false;
  for (std::string line; std::getline(script, line);) {
    if (line.starts_with("expect")) {
      // Once set, this stays true, so later expectations change nothing. From "tap play_btn",
      // "expect label main1", "tap door" only "tap door" is kept.
      inLevel = inLevel || line.ends_with(" main1") || line.ends_with(" page1");
    } else if (inLevel && Words(line).isCommand()) {
      steps_.push_back(line);
    }
  }
}

std::string Replayer::scene() const {
  const Clip* level = sceneClipOf(driver_.app().stage());
  return level ? level->currentLabel() : "";
}

void Replayer::startApp() {
  for (const char* command : {"wait 2500", "tap continue_btn"}) driver_.run(command);
  enterLevel();
}

void Replayer::enterLevel() {
  driver_.run("wait 100");
  const auto& icons = static_cast<const Clip*>(findNode(driver_.app().stage().display(), "PanelMc.Cont"))->children();
  // Level "36" has entry 3 and so the icon at index 2. A number beyond the menu throws from at().
  tap(fmt::format("@{}", icons.at(static_cast<std::size_t>(entry_ - 1))->id()));
  driver_.run("wait 300");
  // The first button that answers decides: continuing a saved game comes before starting, and only
  // a press of playbtn is followed by backbtn.
  if (!tap("continuebtn") && !tap("play_btn") && tap("playbtn")) tap("backbtn");
  driver_.run("wait 300");
}

std::vector<std::string> Replayer::waysOut() const {
  std::vector<std::string> ways;
  for (const auto& child : sceneClipOf(driver_.app().stage())->children()) {
    const std::string& name = child->name();
    const bool leadsBack = name.starts_with("close") || name.starts_with("down") || name == "prev";
    // Ids pick out this very child, even if another has the same name.
    if (child->visible && (leadsBack || name.starts_with("main"))) ways.push_back(fmt::format("@{}", child->id()));
  }
  return ways;
}

void Replayer::goToFirstRoom() {
  tap("pauseMc.MC");
  for (int step = 0; scene() != "main1" && scene() != "page1"; ++step) {
    driver_.run("wait 5000");
    if (isOver()) return;
    const auto ways = waysOut();
    // The check for an empty list has to come first, as the remainder below divides by its size.
    // Choosing at random gets the walk out of circles between rooms, and the seed makes it
    // repeatable.
    if (ways.empty() || step == kLongestWalk || !tap(ways[random_() % ways.size()])) {
      throw std::runtime_error("there is no way on from " + scene());
    }
  }
}

void Replayer::play(std::size_t steps) {
  bool inPlay = true;
  // The limit counts steps tried, including failed ones, but holds only during play. If the third
  // step of play(3) is "tap homeBtn", the loop goes on past 3 until a scene of the level shows
  // again.
  for (std::size_t step = 0; step < length() && (step < steps || !inPlay) && !isOver(); ++step) {
    driver_.run(steps_[step]);
    inPlay = steps_[step] != "tap homeBtn" && !scene().empty() && scene() != "start" && scene() != "game";
  }
}

}  // namespace quillmoor
