#pragma once

#include "levelstate/data.h"
#include "scenes/scene_table.h"
#include "stage/module.h"

namespace quillmoor {

// The program of a controller level.
class Level : public Program {
 public:
  // The tables must outlive the module.
  Level(Module& module, const LevelTable& table, const SceneTable& scenes);

  std::vector<std::string> trueFlags() const override { return data.trueFlags(); }

  const LevelTable& table;
  const HouseRules& rules;
  Data data;
};

void addControllerLevels(Programs& programs);

}  // namespace quillmoor
