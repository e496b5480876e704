#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The rules of a self-contained level. An item is known by its name on the inventory board, a scene clip by its symbol.
namespace quillmoor::classic {

using Names = std::vector<std::string>;

inline std::string takenFlag(const std::string& item) { return item + "_taken"; }
inline std::string hitFlag(const std::string& item) { return item + "_hitted"; }

struct Item {
  std::string name;
  std::string shownAs;
};

// The close-up view that a press on an item opens.
struct ItemView {
  std::string item;
  std::string label;
  std::string closeButton;
  std::string usedUpBy{};  // once this flag holds, the item does not come back when its view is closed
};

// The child of this name on a clip's last frame.
struct Reward {
  std::string item;
  std::string consumes{};  // leaves the board when the reward is taken
  std::string alsoSets{};
};

// What a clip's last frame does each time it is shown.
struct Outcome {
  std::vector<Reward> rewards{};
  std::string sets{};
};

// One step of a clip's opening. It begins at frame 1, or where the step before it ends.
struct Step {
  std::string flag;  // holds once the step has been taken
  int end;
};

struct PickUpRow {
  std::string symbol;
  std::string item;
};

// Also a switch grid, whose dials have two frames.
struct LockRow {
  std::string symbol;
  std::vector<int> answer;
  Names gates;
  std::string solved;
  int end;
  Outcome outcome;
};

// Each step takes a tap: the first on the whole clip, a second one on its child `handle`.
struct ContainerRow {
  std::string symbol;
  std::vector<Step> steps;
  std::string handle{};
  Outcome outcome{};
  std::string switchesOn{};  // a target beside it, which waits for its flag
};

// A tap on its child `button` uncovers a lock on frame 2; solved, that gives way to the reward on frame 3.
struct PanelRow {
  std::string symbol;
  std::string button;
  std::string lockSymbol;
  std::vector<int> answer;
  std::string gate;
  std::string solved;
  Reward reward;  // the panel opens by itself only once the reward's `alsoSets` holds
};

struct CalendarRow {
  std::string symbol;
  int pages;
  std::map<int, std::string> flagsOfPages;
};

// Where a target takes its drops: it is the root's child `name` in the view `view`.
struct Place {
  std::string view;
  std::string name;
};

// A step whose flag is an item's hit flag takes that item.
struct TargetRow {
  std::string symbol;
  Place place;
  std::vector<Step> steps;
  bool jumps = false;  // straight to the end of each step
  Outcome outcome;
};

// Takes its items in any order, and shows each as its child of that name.
struct SocketSetRow {
  std::string symbol;
  Place place;
  Names items;
  int end;
  Outcome outcome;
};

// Each of its sockets is a clip of its own, named like the item that it takes. The last one filled leads to a page.
struct ButtonBoxRow {
  std::string symbol;
  Place place;
  std::map<std::string, std::string> socketSymbols;  // by item
  int socketEnd;
  std::string leadsTo;
};

// It takes the key at its place, and opens on the page, where it stands under the same name.
struct ExitDoorRow {
  std::string symbol;
  Place place;
  std::string key;
  std::string page;
  int last;
};

struct EndClipRow {
  std::string symbol;
  int last;
};

struct Table {
  std::string boardSymbol;
  std::vector<Item> items;
  int pages;
  std::vector<int> zooms;  // the N of each button btnN and its view "zN"
  std::vector<ItemView> itemViews;
  std::map<int, std::string> flagsOnEntry;  // by frame

  std::vector<PickUpRow> pickUps{};
  std::vector<LockRow> locks{};
  std::vector<ContainerRow> containers{};
  std::vector<PanelRow> panels{};
  std::vector<CalendarRow> calendars{};
  std::vector<TargetRow> targets{};
  std::vector<SocketSetRow> socketSets{};
  std::vector<ButtonBoxRow> buttonBoxes{};
  std::vector<ExitDoorRow> exitDoors{};
  std::vector<EndClipRow> endClips{};
};

const Table& tableOf34();
const Table& tableOf40();

}  // namespace quillmoor::classic
