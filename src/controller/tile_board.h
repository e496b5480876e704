#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "levelstate/data.h"
#include "stage/clip.h"
#include "stage/contract.h"

namespace quillmoor {

// Tiles are numbered from 1, and a tile's picture is the frame at which it stands.
struct BoardRules {
  static constexpr int kAny = 0;

  std::vector<int> start;
  std::vector<int> goal;                     // kAny where a tile's picture does not matter
  std::vector<std::pair<int, int>> links{};  // the pairs that may change places; any pair may if there are none
  std::string gate{};                        // the goal counts only while this flag holds
  int gap = 0;                               // on a slide board, the picture into which pieces move
  bool oneTap = false;                       // a tapped piece finds the gap by itself

  bool allows(int tile, int other) const;
};

// The play on a swap board or a slide board during one visit of its scene. Tiles keep their places: two glide across
// each other, jump home and exchange their frames. It is kept alive by the listeners and tweens that it sets.
class TileBoard : public std::enable_shared_from_this<TileBoard> {
 public:
  // `board` holds the tiles i1, i2...; `owner` takes no input while a pair is handled.
  static std::shared_ptr<TileBoard> start(Clip& owner, Clip& board, const BoardRules& rules, const Data& data,
                                          std::function<void()> onWin);
  static void showStart(Clip& board, const BoardRules& rules);
  static void check(const Contract& board, const BoardRules& rules, int frame = 1);

  // Back to the start frames, unless the board has been won.
  void resetfun();

 private:
  TileBoard(Clip& owner, Clip& board, const BoardRules& rules, const Data& data, std::function<void()> onWin)
      : owner_(owner), board_(&board), rules_(rules), data_(data), onWin_(std::move(onWin)) {}

  int count() const { return static_cast<int>(rules_.start.size()); }
  Clip& tile(int number) const { return board_->child("i", number); }
  bool isGap(int number) const { return tile(number).currentFrame() == rules_.gap; }
  // The step, to be run later if the board is still there by then.
  std::function<void()> then(void (TileBoard::*step)());

  void tap(int number);
  void slide(int number);
  void choose(int number);
  void cross();
  void settle();
  // Both chosen tiles back to their size; `done` runs when they are.
  void settleTiles(std::function<void()> done);
  void exchange();
  void endRefusal();
  void endMove();
  // Forgets a choice that no move followed: the chosen tile settles back to its size.
  void dropChoice();
  void clearChoice();
  void dim();
  // The goal test.
  void checkfun();

  Clip& owner_;
  Handle<Clip> board_;
  const BoardRules& rules_;
  const Data& data_;
  std::function<void()> onWin_;
  int first_ = 0;
  int second_ = 0;  // while there is one, the board is busy
  bool won_ = false;
};

}  // namespace quillmoor
