#pragma once

#include <map>
#include <set>
#include <string>

#include "classic/table.h"
#include "stage/clip.h"

namespace quillmoor::classic {

// A whole self-contained level: its frames are the screens. It holds the flags, the clock and the music; an item is
// held while its child of the inventory board is visible. Nothing is saved.
class LevelRoot : public Clip {
 public:
  static constexpr std::string_view kSymbol = "LevelRoot";
  static constexpr int kStartFrame = 1;
  static constexpr int kHelpFrame = 9;
  static constexpr int kGameStartFrame = 16;
  static constexpr int kFirstPageFrame = 19;
  static constexpr int kLastWalkedPageFrame = 21;  // the arrows lead no further
  static constexpr int kFirstZoomFrame = 26;
  static constexpr int kLastZoomFrame = 44;
  static constexpr int kFirstItemViewFrame = 58;
  static constexpr int kCongFrame = 78;

  LevelRoot(const Origin& origin, const Table& table) : Clip(origin), table_(table) {}
  static LevelRoot& of(const Node& node);

  bool flag(const std::string& name) const { return flags_.contains(name); }
  void raise(const std::string& name) { flags_.insert(name); }
  Names trueFlags() const { return {flags_.begin(), flags_.end()}; }
  Clip& boardItem(std::string_view name) const { return child("board").child(name); }

  // Opens the view of a zoom button.
  void btn_click_fun(const Node& button);
  // Music and mute button, on or off together.
  void setSound(bool on);
  // Ends the level.
  void removeAllFun();

 private:
  void onFrame(int frame) override;
  void onTap(std::string_view button, std::function<void()> action);
  bool isPage(int frame) const { return frame >= kFirstPageFrame && frame < kFirstPageFrame + table_.pages; }
  void showArrows(int frame);

  void startGame();
  void timer_fun();
  void toggleSound() { setSound(!soundOn_); }
  void pauseGame();
  void playSound();

  // In inventory.cpp.
  void armInventory();
  void fun_drag(Clip& item);
  void fun_drop();
  void close_fun(const ItemView& view);

  const Table& table_;
  std::set<std::string> flags_;
  int timerCount_ = 0;  // seconds since the game started
  TimerId timerInt_{};
  int bg_frame_ = 1;  // the page to which the down button leads
  bool soundOn_ = false;
  Audio::Channel myChannel_ = 0;         // the music's
  Handle<Clip> objmc_;                   // the item being dragged
  Point home_;                           // its place on the board
  std::map<std::string, int> preFrame_;  // by item: the frame to which its view returns
};

}  // namespace quillmoor::classic
