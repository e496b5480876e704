#pragma once

#include <gmock/gmock.h>

#include "host/house_adverts.h"
#include "shell/shell.h"
#include "support/test_stage.h"

namespace quillmoor {

// The smallest modules that fit their programs.
Library shellModule();
Library menuModule();
Library advertsModule();

// The shell's and the menu's programs, on files in memory that a test may change before it starts the app.
class ShellRig {
 public:
  // The house adverts serve, unless there is another `service`.
  explicit ShellRig(const AdvertIds& ids = {}, Adverts* service = nullptr);

  // Entry N has the title "Level N", the thumbnail "N.png" and the module file "N.qmod".
  void listLevels(int count);
  void start(Time wait = 3s);

  // The first node of that instance name or symbol name.
  Clip* find(std::string_view name) const;
  Clip& clip(std::string_view name) const;
  std::vector<std::string> linesWith(std::string_view text) const;

  FakePlatform host;
  HouseAdverts adverts;
  Stage stage;
};

}  // namespace quillmoor
