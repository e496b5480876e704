/*
 * Plays a board on which pictures change places, by two taps or, with oneTap, by one. A tap
 * chooses tiles, cross() glides them, exchange() makes the move real and checkfun() tests the
 * goal. Between these steps control passes through tween and timer callbacks made by then(). A
 * nonzero second_ marks the board as busy from the second choice until clearChoice(), which has to
 * end every move and refusal.
 */
#include "controller/tile_board.h"

#include <fmt/core.h>

#include <algorithm>

namespace quillmoor {
namespace {

constexpr Time kGlide = 500ms;
constexpr Time kPause = 100ms;
// A chosen tile stands a little larger, and settles back once its move is over, so that the board is seen to be busy.
constexpr double kLift = 1.1;

}  // namespace

bool BoardRules::allows(int tile, int other) const {
  // Links work in both directions. A tile never pairs with itself, so a second tap on the chosen
  // tile ends as a refusal and takes the choice back.
  return tile != other && (links.empty() || std::ranges::count(links, std::pair(tile, other)) ||
                           std::ranges::count(links, std::pair(other, tile)));
}

std::shared_ptr<TileBoard> TileBoard::start(Clip& owner, Clip& board, const BoardRules& rules, const Data& data,
                                            std::function<void()> onWin) {
  // The object must belong to a shared_ptr before then() is used, because shared_from_this relies
  // on it.
  const std::shared_ptr<TileBoard> play(new TileBoard(owner, board, rules, data, std::move(onWin)));
  showStart(board, rules);
  for (int number = 1; number <= play->count(); ++number) {
    play->tile(number).handCursor = true;
    play->tile(number).listen(Event::click, "tap", [play, number] { play->tap(number); });
  }
  return play;
}

void TileBoard::showStart(Clip& board, const BoardRules& rules) {
  int number = 0;
  for (const int frame : rules.start) board.child("i", ++number).gotoAndStop(frame);
}

void TileBoard::check(const Contract& board, const BoardRules& rules, int frame) {
  // The start list must not be empty, since std::ranges::max has no result for an empty range.
  board.children("i", static_cast<int>(rules.start.size()), frame, std::ranges::max(rules.start));
}

void TileBoard::resetfun() {
  if (won_) return;
  // Just after a move the board takes taps again while the move still ends: that end forgets the choice.
  if (!second_) dropChoice();
  showStart(*board_.get(), rules_);
}

std::function<void()> TileBoard::then(void (TileBoard::*step)()) {
  return [play = shared_from_this(), step] {
    if (play->board_) {
      std::invoke(step, *play);
    } else {
      // If the scene was left in the middle of a move, the step is dropped, but the owner must
      // still get its input back.
      play->owner_.setInput(true);
    }
  };
}

void TileBoard::tap(int number) {
  // Input is on again before the move has ended, so this test is what keeps out a tap in between.
  if (second_) return;
  owner_.trace("str==" + std::to_string(number));
  if (rules_.oneTap) return slide(number);
  if (!first_) {
    if (!isGap(number)) choose(number);
    return;
  }
  // On a slide board the second tap has to hit the gap; another piece cancels the choice and does
  // not become the new one.
  if (rules_.gap && !isGap(number)) return dropChoice();

  choose(number);
  owner_.setInput(false);
  if (rules_.allows(first_, second_)) return cross();
  dim();
  settleTiles(nullptr);
  owner_.after(kPause, then(&TileBoard::endRefusal));
}

void TileBoard::slide(int number) {
  for (int other = 1; other <= count(); ++other) {
    // A piece with no gap that it may move to does nothing when tapped.
    if (!isGap(other) || !rules_.allows(number, other)) continue;
    choose(number);
    second_ = other;
    owner_.setInput(false);
    return cross();
  }
}

void TileBoard::choose(int number) {
  (first_ ? second_ : first_) = number;
  tile(number).glow = true;
  if (!rules_.oneTap) owner_.tween(tile(number), {.duration = kPause, .scale = kLift});
  board_->bringToTop(tile(number));
  // The first tile is raised last, so that it passes over the second.
  board_->bringToTop(tile(first_));
}

void TileBoard::cross() {
  owner_.tween(tile(first_), {.duration = kGlide, .path = {tile(second_).position}});
  // Both glides take equally long, so one callback is enough. A two-tap move takes 500 ms to
  // glide, 500 ms to settle and 100 ms of pause; a one-tap move ends after the glide.
  owner_.tween(tile(second_), {.duration = kGlide, .path = {tile(first_).position}},
               then(rules_.oneTap ? &TileBoard::exchange : &TileBoard::settle));
}

void TileBoard::settle() { settleTiles(then(&TileBoard::exchange)); }

void TileBoard::settleTiles(std::function<void()> done) {
  owner_.tween(tile(first_), {.duration = kGlide, .scale = 1});
  owner_.tween(tile(second_), {.duration = kGlide, .scale = 1}, std::move(done));
}

void TileBoard::exchange() {
  owner_.trace(fmt::format("exchanged=={},{}", first_, second_));
  Clip& one = tile(first_);
  Clip& other = tile(second_);
  // The glide has left each tile in the other's place. Sending both home and swapping their frames
  // looks the same, and tile numbers keep meaning fixed places for the goal test.
  std::swap(one.position, other.position);
  const int frame = one.currentFrame();
  one.gotoAndStop(other.currentFrame());
  other.gotoAndStop(frame);
  dim();
  owner_.setInput(true);
  if (rules_.oneTap) return endMove();
  owner_.after(kPause, then(&TileBoard::endMove));
}

void TileBoard::endRefusal() {
  clearChoice();
  owner_.setInput(true);
}

void TileBoard::endMove() {
  clearChoice();
  checkfun();
}

void TileBoard::dropChoice() {
  if (first_) owner_.tween(tile(first_), {.duration = kPause, .scale = 1});
  clearChoice();
}

void TileBoard::clearChoice() {
  first_ = second_ = 0;
  dim();
}

void TileBoard::dim() {
  for (int number = 1; number <= count(); ++number) tile(number).glow = false;
}

void TileBoard::checkfun() {
  // The test runs only at the end of a move, so a gate that opens later does not win by itself.
  if (!rules_.gate.empty() && !data_.flag(rules_.gate)) return;
  int number = 0;
  for (const int goal : rules_.goal) {
    if (tile(++number).currentFrame() != goal && goal != BoardRules::kAny) return;
  }
  owner_.trace("win");
  won_ = true;
  for (number = 1; number <= count(); ++number) {
    tile(number).handCursor = false;
    // The listeners hold this object. The callback that led here holds it too, so it still exists
    // when onWin_ runs.
    tile(number).unlisten(Event::click, "tap");
  }
  onWin_();
}

}  // namespace quillmoor
