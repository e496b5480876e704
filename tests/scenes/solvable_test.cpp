/*
 * Plays a level from its tables alone and checks that it reaches its end with the expected number
 * of items found. Boards are first cut down to one move from their goal. Rounds of play then try
 * the rows of each table in a fixed order, and after a row has been tried the items in hand are
 * added to one set. What would end the level is held back until a last round, so that the earlier
 * ones can gather items.
 */
#include <algorithm>

#include "drive/targets.h"
#include "support/bare_level.h"

namespace quillmoor {
namespace {

// Does whatever can be done, round after round: the tables must lead to the end, and hand out every item on the way.
class Tables : public BareLevelTest, public testing::WithParamInterface<int> {
 protected:
  bool isOver() { return controller().currentLabel() == "cong"; }

  // The way through a board is not the point here: each starts one move from its goal, along its first link.
  static std::pair<int, int> moveOf(const BoardRules& rules) {
    // A one-tap board is finished by a tap on the second number alone, so the gap comes second.
    if (rules.oneTap) return {1, rules.gap};
    return rules.links.empty() ? std::pair(1, 2) : rules.links.front();
  }
  static void shorten(BoardRules& rules) {
    rules.start = rules.goal;
    std::ranges::replace(rules.start, BoardRules::kAny, rules.gap);
    const auto [one, other] = moveOf(rules);
    // Links count places from 1, the array from 0: the link {2, 5} swaps start[1] and start[4],
    // and finishBoard taps i5, then i2.
    std::swap(rules.start[one - 1], rules.start[other - 1]);
  }
  void finishBoard(const std::string& board, const BoardRules& rules) {
    const auto [one, other] = moveOf(rules);
    tapIfThere(board + ".i" + std::to_string(other));
    if (!rules.oneTap) tapIfThere(board + ".i" + std::to_string(one));
  }

  void tapIfThere(const std::string& path) {
    // A missing node is normal here: the row may be used up already or not yet open.
    if (!findNode(stage->display(), path)) return;
    tap(path);
    settle();
  }
  void collect(const std::string& symbol) {
    settle();
    for (const char* suffix : {"", "1"}) tapIfThere(symbol + "." + scenes.rules.reward + suffix);
    // The tap may have ended the level, so this is asked before held() is read.
    if (isOver()) return;
    // Kept across rounds, because an item that has been used is no longer in hand at the end.
    for (const int item : held()) seen.insert(item);
  }

  void lookAround() {
    for (int number = 1; number <= table.closeUps; ++number) go("zoom" + std::to_string(number));
    for (const InnerView& view : table.innerViews) {
      if (!std::ranges::count(held(), view.items.front())) continue;
      quillmoor::tap(slotOf(view.items.front()));
      tap("closeBtn");
    }
  }

  template <class Row, class Action>
  void tryEach(const std::vector<Row>& rows, const Action& action) {
    for (const Row& row : rows) {
      if (isOver()) return;
      visit(row.symbol);
      action(row);
      collect(row.symbol);
    }
  }

  void playRound(bool mayLeave) {
    lookAround();
    tryEach(scenes.looseItems, [&](const auto& row) { tapIfThere(row.symbol); });
    tryEach(scenes.pieceViews, [&](const auto& row) { tapIfThere(row.symbol + ".whole"); });
    tryEach(scenes.containers,
            [&](const auto& row) { tapIfThere(row.symbol + (row.handle.empty() ? "" : "." + row.handle)); });
    tryEach(scenes.codeLocks, [&](const auto& row) { dial(row); });
    tryEach(scenes.sequenceLocks, [&](const auto& row) {
      if (!flag(row.solved)) press(row.symbol, row.order);
    });
    tryEach(scenes.dropTargets, [&](const DropTargetRow& row) {
      if (row.reveal.endsLevel && !mayLeave) return;
      for (const Socket& socket : table.ruleAt(row.scene)->sockets) {
        // Read anew for each socket, since the drop before may have used an item or ended the
        // level.
        const Items items = isOver() ? Items{} : held();
        const auto item = std::ranges::find_first_of(items, socket.items);
        if (item == items.end()) continue;
        drop(*item, row.symbol);
        settle();
      }
      if (row.board) finishBoard(row.board->clip, row.board->rules);
    });
    tryEach(scenes.boardViews, [&](const BoardViewRow& row) {
      finishBoard(row.symbol, table.board->rules);
      if (!row.endTap.empty() && mayLeave) tapIfThere(row.symbol);
    });
  }

  std::set<int> seen;
};

TEST_P(Tables, LeadToTheEnd) {
  use(GetParam());
  if (table.board) shorten(table.board->rules);
  for (DropTargetRow& row : scenes.dropTargets) {
    if (row.board) shorten(row.board->rules);
  }
  resume();
  // A row may need an item that a later row gives, so it succeeds a round later.
  for (int round = 0; round < 8; ++round) playRound(false);
  playRound(true);
  EXPECT_TRUE(isOver());
  // With level 35 the set must be exactly one short of the table; with the others it must be
  // complete.
  const std::size_t givenByNothing = GetParam() == 35 ? 1 : 0;  // the statue
  EXPECT_EQ(seen.size(), table.items.size() - givenByNothing);
}

INSTANTIATE_TEST_SUITE_P(OfEachLevel, Tables, testing::Values(35, 36, 37, 38, 39, 41),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace quillmoor
