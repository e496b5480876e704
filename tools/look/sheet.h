#pragma once

#include <string>
#include <vector>

#include "stage/library.h"
#include "stage/platform.h"

namespace quillmoor::look {

struct Options {
  int frame = 1;             // at which every clip that can play is shown
  bool unhide = false;       // show what is placed hidden
  bool spots = false;        // outline what has a name
  std::size_t columns = 0;   // 0 for a grid that is about square
  std::vector<double> view;  // the part of a symbol to show, as x, y, width and height; all of it if empty
};

struct Sheet {
  DisplayList items;
  Rect bounds;
};

// Lays scenes and symbols out side by side, as drawn and with no code running. Each subject is a label, a symbol with
// all of its frames, or "symbol:frame". Throws ContentError for one that the library lacks.
Sheet sheetOf(const Library& library, const std::vector<std::string>& subjects, const Options& options);

}  // namespace quillmoor::look
