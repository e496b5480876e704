#pragma once

#include <string>

#include "shell/product_list.h"

namespace quillmoor {

// What the menu's pages share, for the life of the app.
struct Globals {
  ProductList ProductXML;  // the entries of the product list
  int PanelPos = 0;        // the level menu's page offset: 0 on the first page, -800 on the second
  std::string levelPath;   // the module file of the level that was chosen
  std::string LastPage;    // the label of the page to which quitting a level returns
};

}  // namespace quillmoor
