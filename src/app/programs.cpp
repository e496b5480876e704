/*
 * Gathers the programs of the shell, the adverts, the controller levels and the two classic levels
 * into a single table for the stage.
 */
#include "app/programs.h"

#include "classic/level.h"
#include "host/house_adverts.h"
#include "scenes/level.h"
#include "shell/shell.h"

namespace quillmoor {

Programs allPrograms(const Settings& settings, Adverts& adverts) {
  Programs programs = shellPrograms(adverts, settings.advertIds());
  programs.merge(HouseAdverts::programs());
  addControllerLevels(programs);
  classic::addLevels(programs);
  return programs;
}

}  // namespace quillmoor
