#pragma once

#include <optional>
#include <string>
#include <vector>

#include "controller/level_table.h"

// The scene objects of a level: one row for each, keyed by its symbol. Items are named by their frames; their taken
// flags stand in the controller's table.
namespace quillmoor {

// What the tap on an item does before it starts the flight.
struct PickUpTap {
  bool setsFlag;  // the taken flag holds from the tap on, and not only from the landing
  bool sounds;
};

// What holds for all objects of one level.
struct HouseRules {
  bool dialsWrap;
  bool revealsLockInput;
  std::string reward;  // the name of a reward child; a second one has a "1" after it
  PickUpTap rewardTap;
  PickUpTap looseTap;
  bool looseItemsInChild = false;  // a loose item is the child `mc` of its clip, and not the clip
};

// The frames over which an object opens. Unless it says otherwise, where reveals lock the input they do so from their
// first frame to the frame before the last.
struct Reveal {
  int last;
  Items rewards{};
  std::optional<PickUpTap> tap{};
  bool endsLevel = false;
  bool leavesInputFree = false;  // it never locks the input
  std::optional<int> release{};  // the frame that frees the input
  bool releasesOnEntry = false;  // its frame 1 frees the input too
  bool releasesAtLast = false;   // and so does its last
  bool wraps = false;  // nothing stops it: it runs on to frame 1, which finds it done and stops it at the last
};

struct LooseItemRow {
  std::string symbol;
  int item;
  bool silent = false;
  bool tracesFlag = false;
};

// Also a switch grid, whose dials have two frames.
struct CodeLockRow {
  std::string symbol;
  std::string dial = "s";
  std::vector<int> answer;
  Flags gates{};
  std::string solved;
  Items consumes{};
  Reveal reveal;
};

// Also a clue view, which gives no item; its flag is often a lock's gate.
struct ContainerRow {
  std::string symbol;
  std::string handle{};  // the child that takes the tap, if the whole does not
  std::string solved;
  Items pieces{};  // shown as a1, a2... as they are taken; it opens only when all are there
  Reveal reveal;
};

struct SequenceLockRow {
  std::string symbol;
  int buttons;
  bool pressedLook = false;  // its buttons are clips whose frame 2 shows for a moment
  std::vector<int> order;
  std::string gate;
  std::string solved;
  Items consumes{};
  Reveal reveal;
};

// The board on frame 2 of a two-stage socket set.
struct SecondStage {
  std::string clip;
  int clipFrame = 1;
  BoardRules rules;
  bool hasReset = false;
  std::string solved;
  Time delay{};  // between the win and the reveal
};

// A plain target, a socket set or an exit: what it takes and records is the drop rule of its scene.
struct DropTargetRow {
  std::string symbol;
  std::string scene;
  std::optional<SecondStage> board{};
  Reveal reveal;
};

// The clip of the board that the controller runs, or another view of that board.
struct BoardViewRow {
  std::string symbol;
  bool hasTiles = true;
  std::string endTap{};  // the flag that a tap on the finished board raises before it leads to the first room
  Reveal reveal;
};

// Shows the pieces taken. With all of them there it raises its gate, or gives an item for a tap on its child `mc`.
struct PieceViewRow {
  std::string symbol;
  Items pieces;
  std::string gate{};
  int gives = 0;
};

struct EndClipRow {
  std::string symbol;
  std::string trigger;
  int last;
};

struct SceneTable {
  HouseRules rules;
  std::vector<LooseItemRow> looseItems{};
  std::vector<CodeLockRow> codeLocks{};
  std::vector<ContainerRow> containers{};
  std::vector<SequenceLockRow> sequenceLocks{};
  std::vector<DropTargetRow> dropTargets{};
  std::vector<BoardViewRow> boardViews{};
  std::vector<PieceViewRow> pieceViews{};
  std::vector<EndClipRow> endClips{};
  std::string languageClip{};
  std::string cursorClip{};
};

const SceneTable& scenesOf35();
const SceneTable& scenesOf36();
const SceneTable& scenesOf37();
const SceneTable& scenesOf38();
const SceneTable& scenesOf39();
const SceneTable& scenesOf41();

}  // namespace quillmoor
