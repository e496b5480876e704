#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "controller/game_mc.h"
#include "scenes/level.h"
#include "support/test_stage.h"

namespace quillmoor {

// The content of a controller level made from its tables, with small boxes in place of pictures. Every scene can be
// reached from every other, and each object that has no scene of its own gets a close-up to itself. "main2" holds a
// miniature of everything.
struct BareContent {
  BareContent(const LevelTable& table, const SceneTable& scenes);

  Library library;
  std::map<std::string, std::string> sceneOf;  // by symbol
};

// Plays such a level as a finger would.
class BareLevelTest : public testing::Test {
 protected:
  // Takes a level's tables, which a test may then change before it loads them.
  void use(int level);
  void load();
  void quit() { stage.reset(); }
  void play(int level);
  // Loads the level afresh and continues a saved game: with these flags and items, if any are given.
  void resume(const Flags& flags = {}, const Items& items = {});

  void wait(Time span) { stage->advance(span); }
  // Long enough for any flight, swap or reveal.
  void settle() { wait(5s); }
  void tap(const std::string& path, int times = 1);
  void go(const std::string& scene) { tap(scene); }
  void visit(const std::string& symbol) { go(content->sceneOf.at(symbol)); }
  void take(const std::string& symbol);
  void dial(const CodeLockRow& row);
  void press(const std::string& symbol, const std::vector<int>& buttons);
  void drop(int item, const std::string& target);

  Clip& clip(const std::string& path);
  GameMc& controller() { return static_cast<GameMc&>(clip("gameMc")); }
  Clip& slotOf(int item);
  const std::string& text(const std::string& name) { return controller().child<TextField>(name).text(); }
  bool flag(const std::string& name);
  bool takesInput() { return controller().mouseChildren; }
  // The items that the slots show, 0 for a hidden slot before the last one shown.
  Items held();
  SaveEntries& record() { return machine.saves.records[{"level", "qmbu"}]; }

  template <class Row>
  static Row& rowOf(std::vector<Row>& rows, const std::string& symbol) {
    return *std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.symbol == symbol; });
  }

  LevelTable table;
  SceneTable scenes;
  std::optional<BareContent> content;
  FakePlatform machine;
  std::optional<Stage> stage;
};

}  // namespace quillmoor
