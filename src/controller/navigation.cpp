/*
 * Moves the game between rooms, close-ups and inner views and applies what the level's table
 * attaches to each arrival. A button name becomes a jump in zoomFun; entering a scene records its
 * label, the way back, its flag and its board. Closing an inner view settles the inventory first
 * and then returns to the frame left before.
 */
#include <algorithm>

#include "controller/game_mc.h"

namespace quillmoor {

bool showPieces(Clip& holder, std::string_view prefix, const Flags& taken, const Data& data) {
  int number = 0;
  for (const std::string& flag : taken) holder.child(prefix, ++number).visible = data.flag(flag);
  const bool complete = data.allHold(taken);
  if (Node* whole = holder.findChild("whole")) whole->visible = complete;
  return complete;
}

void GameMc::zoomFun(const std::string& name) {
  trace(name);
  if (name == "closeBtn") return closeInnerView();
  // A name without a frame counts as frame 0, which is no room, so an unknown button falls through
  // to the return below without a sound.
  const bool leadsToRoom = name == "main" || table_.isRoom(symbol().frameOf(name).value_or(0));
  if (name != "downbtn" && !leadsToRoom && name.find("zoom") == std::string::npos) return;
  gotoAndStop(name == "downbtn" ? std::string(backFrame_) : name);
  playsound("arrowsnd");
}

// A scene that is already showing is left for a moment, so that it is entered anew. With 7 rooms
// the detour goes to frame 22 + 7 = 29.
void GameMc::reenter(std::string_view scene) {
  // The frame after the last room is empty and has no action.
  if (currentLabel() == scene) gotoAndStop(LevelTable::kFirstRoomFrame + table_.rooms);
  gotoAndStop(scene);
}

void GameMc::enterScene(int frame) {
  trace("currentLabel" + currentLabel());
  data_.currentlabel = currentLabel();
  sharedobj_->set("labelname", data_.currentlabel);
  if (frame != LevelTable::kFirstRoomFrame) sharedobj_->set("saved", "saved");
  // Rooms have no back target, so backFrame_ keeps its last value there.
  if (const std::string* room = table_.backTargetOf(frame)) backFrame_ = *room;
  if (const auto flag = table_.flagsOnEntry.find(frame); flag != table_.flagsOnEntry.end()) raise(flag->second);
  if (table_.board && table_.board->frame == frame) setUpBoard(*table_.board);
}

void GameMc::enterInnerView(const InnerView& view) {
  const bool complete = !view.showsPieces || showPieces(*this, "s", table_.takenFlags(view.items), data_);
  if (complete && !view.sets.empty()) raise(view.sets);
}

void GameMc::closeInnerView() {
  if (containermc* slot = inventory_->lastobj) slot->visible = slot->placed;
  playsound("arrowsnd");
  // This comes after the slot is made visible again, so that the hiding has the last word.
  inerwindowfun(true);
  trace("lastFrame" + lastFrame_);
  gotoAndStop(lastFrame_);
}

void GameMc::inerwindowfun(bool closing) {
  for (const ReHide& entry : table_.reHide) {
    const containermc* opener = inventory_->lastobj;
    const bool isItsOwnView = opener && std::ranges::count(entry.items, opener->item());
    // The restriction to an item's own view counts only on closing; otherwise the flag alone
    // decides.
    if (!data_.flag(entry.flag) || (closing && entry.onlyOnClosingItsOwnView && !isItsOwnView)) continue;
    for (const int item : entry.items) visiblefalse(item);
  }
}

void GameMc::setUpBoard(const ControllerBoard& board) {
  Clip& clip = child(board.clip);
  // A solved board goes straight to its last frame and gets no tap listeners.
  if (data_.flag(board.solved)) return clip.gotoAndStop(clip.totalFrames());
  clip.stop();
  TileBoard::start(*this, clip, board.rules, data_, [this, &board, &clip] {
    // The flag is raised before the delay, so a visit in the meantime already finds the board
    // solved.
    raise(board.solved);
    for (const int item : board.consumes) visiblefalse(item);
    if (board.delay == Time{}) return clip.gotoAndPlay(board.playsFrom);
    clip.after(board.delay, [&board, &clip] { clip.gotoAndPlay(board.playsFrom); });
  });
}

}  // namespace quillmoor
