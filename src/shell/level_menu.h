#pragma once

#include <string>

#include "shell/globals.h"
#include "stage/clip.h"
#include "stage/module.h"

namespace quillmoor {

// The menu's page "menu": an icon for each level, on pages that lie side by side in one sliding holder.
class LevelMenu {
 public:
  LevelMenu(Clip& root, Globals& globals) : root_(root), globals_(globals) {}

  // `frame` is the frame of the root on which the page stands.
  static void check(Module& module, int frame);

  // Builds the page, at the offset at which it was left.
  void Menu_fun();

 private:
  Clip& holder() const { return root_.child("PanelMc").child("Cont"); }
  void addIcon(const ProductEntry& entry, Point position);
  void dimArrows();
  void slideTo(int offset);

  void left_fun();                                 // to the next page: the holder moves left
  void right_fun();                                // to the previous page
  void home_fun();                                 // back to the start page
  void GotoLevel_fun(const std::string& pathSWF);  // on to the loading page, with that module file

  bool isMoving() const { return slides_ > 0; }

  Clip& root_;
  Globals& globals_;
  int pageWidth = 0;  // the offset of the last page
  int slides_ = 0;    // those whose time is not up, replaced ones included
};

}  // namespace quillmoor
