#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "controller/tile_board.h"
#include "levelstate/flag_sets.h"
#include "stage/stage_time.h"

// What makes the controller the controller of one level. An item is known by its frame in the inventory's clips.
namespace quillmoor {

using Items = std::vector<int>;

struct Item {
  std::string name;
  std::string taken;  // its taken flag
};

// Opened by pressing any of its items. The first of a level's list is "iner1".
struct InnerView {
  Items items;
  bool showsPieces = false;  // the controller shows its children s1, s2... for the items taken
  std::string sets{};        // on entry; if it shows pieces, only once all are there
};

// Items that leave the inventory, once the flag holds, at a game start and whenever an inner view is closed.
struct ReHide {
  std::string flag;
  Items items;
  bool onlyOnClosingItsOwnView = false;
};

struct Socket {
  Items items;  // any of them fills it
  std::string flag;
  std::string child{};  // shown when it is filled
  // A staged target takes the drop at one label and plays from another. Any other takes it at frame 1.
  std::string waitsAt{};
  std::string playsFrom{};
};

// A release fills the first empty socket that takes the item. A plain target is a set of one socket.
struct DropRule {
  enum class WhenFull { nothing, playFrame2, stopAtFrame2 };

  std::string scene;
  std::string target;
  std::vector<Socket> sockets;
  std::string completion{};  // the flag that a full set raises
  WhenFull whenFull = WhenFull::playFrame2;
  Time delay{};                    // before that happens
  bool afterEveryRelease = false;  // and not only after the one that fills the set

  Flags socketFlags() const;
};

// A swap board that the controller runs itself.
struct ControllerBoard {
  int frame;
  std::string clip;
  BoardRules rules;
  std::string solved;
  Items consumes{};
  Time delay{};  // between the win and the reveal
  int playsFrom = 2;
};

struct LevelTable {
  static constexpr int kFirstRoomFrame = 22;

  FlagSet flags;
  std::vector<Item> items;  // item 1 first
  int rooms;
  int closeUps;                       // the highest that a button leads to
  std::vector<int> unusedCloseUps{};  // below that
  int firstCloseUpFrame;
  int firstInnerFrame;
  int congFrame;
  std::map<std::string, std::vector<int>> backTargets;  // the close-up frames of each room
  std::map<int, std::string> flagsOnEntry;              // by frame
  std::vector<InnerView> innerViews;
  std::vector<ReHide> reHide{};
  std::vector<DropRule> dropRules;
  std::optional<ControllerBoard> board{};
  bool tracesReleases = false;

  bool hasItem(int item) const { return item >= 1 && item <= std::ssize(items); }
  const Item& item(int item) const { return items.at(static_cast<std::size_t>(item - 1)); }
  Flags takenFlags(const Items& of) const;
  bool isRoom(int frame) const { return frame >= kFirstRoomFrame && frame < kFirstRoomFrame + rooms; }
  // Null unless the frame is a close-up's.
  const std::string* backTargetOf(int frame) const;
  const DropRule* ruleAt(std::string_view scene) const;
};

// Shorthands for the tables.
std::vector<int> numbers(int first, int last);
// Runs of items with one name, as in {{"Key", 1}, {"Star", 6}}. Without flags given, item N's is "iN_taken".
std::vector<Item> itemTable(const std::vector<std::pair<std::string, int>>& names, const Flags& taken = {});
// One socket, with the item's own hit flag.
std::vector<Socket> takes(int item);
// Sockets `child`1, `child`2... with these flags. Any item fills the next one; or the k-th group of items the k-th.
std::vector<Socket> inOrder(const Items& items, const Flags& flags, std::string_view child);
std::vector<Socket> byItem(const std::vector<Items>& items, const Flags& flags, std::string_view child);

const LevelTable& tableOf35();
const LevelTable& tableOf36();
const LevelTable& tableOf37();
const LevelTable& tableOf38();
const LevelTable& tableOf39();
const LevelTable& tableOf41();

}  // namespace quillmoor
