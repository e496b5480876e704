/*
 * Assembles a controller level from its two tables: the controller is bound to its data first,
 * then each scene row goes to the `bindRow` overload for its type. `addControllerLevels` only
 * stores a factory under each level's name, so the tables are fetched and the symbols bound when
 * that factory is run with a module.
 */
#include "scenes/level.h"

#include "controller/game_mc.h"
#include "scenes/families.h"

namespace quillmoor {

Level::Level(Module& module, const LevelTable& table, const SceneTable& scenes)
    : table(table), rules(scenes.rules), data(table.flags) {
  bindController(module, table, data);
  const auto bindAll = [&](const auto& rows) {
    for (const auto& row : rows) bindRow(module, *this, row);
  };
  bindAll(scenes.looseItems);
  bindAll(scenes.codeLocks);
  bindAll(scenes.containers);
  bindAll(scenes.sequenceLocks);
  bindAll(scenes.dropTargets);
  bindAll(scenes.boardViews);
  bindAll(scenes.pieceViews);
  bindAll(scenes.endClips);
  bindSmallClips(module, *this, scenes);
}

void addControllerLevels(Programs& programs) {
  const auto add = [&](const char* name, const LevelTable& (*table)(), const SceneTable& (*scenes)()) {
    // The name's function pointers are captured by value, because the stored factory outlives this
    // call of `add`.
    programs[name] = [=](Module& module) { return std::make_unique<Level>(module, table(), scenes()); };
  };
  add("Quillmoor_35", tableOf35, scenesOf35);
  add("Quillmoor_36", tableOf36, scenesOf36);
  add("Quillmoor_37", tableOf37, scenesOf37);
  add("Quillmoor_38", tableOf38, scenesOf38);
  add("Quillmoor_39", tableOf39, scenesOf39);
  add("Quillmoor_41", tableOf41, scenesOf41);
}

}  // namespace quillmoor
