/*
 * Ties the controller's symbols to their classes and compares the level's content with its table
 * when the module is bound. bindController() checks the root first, then the controller's screens,
 * controls, views, drop targets and flags, and last the symbols and sounds. The checks use the
 * same numbering of labels and frames as the controller's play code, so a change there has to be
 * made here as well.
 */
#include <fmt/core.h>

#include <algorithm>

#include "controller/game_mc.h"
#include "controller/sound_mc.h"
#include "stage/scrollbar.h"

namespace quillmoor {
namespace {

// The buttons jump by label while GameMc::onFrame() compares frame numbers, so each label must
// stand on exactly the frame given here. The congratulations screen is also the last frame.
void checkScreens(const Contract& controller, const LevelTable& table) {
  controller.frames(table.congFrame)
      .label("start", GameMc::kStartFrame)
      .label("inst", GameMc::kInstructionsFrame)
      .label("game", GameMc::kSetUpFrame)
      .label("cong", table.congFrame)
      .textField("score", table.congFrame);
  controller.child("playbtn", GameMc::kStartFrame);
  controller.child("continuebtn", GameMc::kStartFrame);
  controller.child("backbtn", GameMc::kInstructionsFrame);
  controller.child("playagnbtn", table.congFrame);
}

void checkControls(const Contract& controller, const LevelTable& table) {
  constexpr int kFrame = GameMc::kSetUpFrame;
  for (const char* name : {"mcContent", "mcScrollbar", "txtObject", "timeText", "btnMute", "pausebut", "pauseMc"}) {
    // These must last without a break from set-up to the frame before the congratulations, since
    // the game keeps references to some of them and listeners on others from scene to scene.
    controller.keeps(name, kFrame, table.congFrame - 1);
  }
  controller.textField("txtObject", kFrame).textField("timeText", kFrame);
  controller.child("mcScrollbar", kFrame).isSymbol("Scrollbar");
  controller.child("btnMute", kFrame).frames(2);
  controller.child("pausebut", kFrame);
  const Contract column = controller.child("mcContent", kFrame).frames(1).child("mcContainer", 1).frames(1);
  for (int slot = 1; slot <= Inventory::kSlots; ++slot)
    column.child(fmt::format("i{}", slot), 1).isSymbol("containermc");
}

void checkCloseUp(const Contract& controller, const LevelTable& table, int number) {
  const std::string label = fmt::format("zoom{}", number);
  // With the first close-up on frame 40, zoom3 belongs on frame 42.
  const int frame = table.firstCloseUpFrame + number - 1;
  controller.label(label, frame).child("downbtn", frame);
  // Read without a null test: the table must name a way back for every close-up that it does not
  // list as unused.
  const std::string& room = *table.backTargetOf(frame);
  const auto holdsButton = [&](int view) { return controller.holds(label, view); };
  // One button named after the close-up is enough, in the room itself or in a close-up that leads
  // back to it.
  controller.expect(
      holdsButton(controller.frameOf(room)) || std::ranges::any_of(table.backTargets.at(room), holdsButton),
      fmt::format("has no button for {} in {} or its close-ups", label, room));
}

void checkViews(const Contract& controller, const LevelTable& table) {
  for (int room = 1; room <= table.rooms; ++room) {
    controller.label(fmt::format("main{}", room), LevelTable::kFirstRoomFrame + room - 1);
  }
  for (int number = 1; number <= table.closeUps; ++number) {
    if (!std::ranges::count(table.unusedCloseUps, number)) checkCloseUp(controller, table, number);
  }
  // The table's order numbers the inner views, so the second one is iner2 and stands on the second
  // inner frame.
  int frame = table.firstInnerFrame;
  for (const InnerView& view : table.innerViews) {
    controller.label(fmt::format("iner{}", frame - table.firstInnerFrame + 1), frame).child("closeBtn", frame);
    if (view.showsPieces) controller.children("s", static_cast<int>(view.items.size()), frame);
    ++frame;
  }
}

void checkTargets(const Contract& controller, const LevelTable& table) {
  for (const DropRule& rule : table.dropRules) {
    const Contract target = controller.child(rule.target, controller.frameOf(rule.scene));
    for (const Socket& socket : rule.sockets) {
      // Empty names mean that the socket has no child to show, waits on frame 1 or starts no
      // animation.
      if (!socket.child.empty()) target.child(socket.child, 1);
      if (!socket.waitsAt.empty()) target.frameOf(socket.waitsAt);
      if (!socket.playsFrom.empty()) target.frameOf(socket.playsFrom);
    }
  }
  if (table.board) TileBoard::check(controller.child(table.board->clip, table.board->frame), table.board->rules);
}

Flags flagsNamedBy(const LevelTable& table) {
  Flags flags;
  for (const Item& item : table.items) flags.push_back(item.taken);
  for (const auto& [frame, flag] : table.flagsOnEntry) flags.push_back(flag);
  for (const InnerView& view : table.innerViews) flags.push_back(view.sets);
  for (const ReHide& entry : table.reHide) flags.push_back(entry.flag);
  for (const DropRule& rule : table.dropRules) flags = joined({flags, rule.socketFlags(), {rule.completion}});
  if (table.board) flags = joined({flags, Flags{table.board->solved, table.board->rules.gate}});
  return flags;
}

}  // namespace

void checkFlags(const Contract& user, const Data& data, const Flags& flags) {
  for (const std::string& flag : flags) {
    user.expect(flag.empty() || data.hasFlag(flag), fmt::format("uses the flag {}, which the level lacks", flag));
  }
}

void bindController(Module& module, const LevelTable& table, Data& data) {
  const Contract root = module.requireRoot().frames(3);
  for (const int frame : {1, 2}) root.child("gameMc", frame).isSymbol("GameMc");
  // A new game sends the root through frame 3 to get rid of the old controller, so that frame must
  // not hold one.
  root.expect(!root.holds("gameMc", 3), "must be empty on frame 3");

  const Contract controller = module.bind<GameMc>("GameMc", table, data);
  checkScreens(controller, table);
  checkControls(controller, table);
  checkViews(controller, table);
  checkTargets(controller, table);
  checkFlags(controller, data, flagsNamedBy(table));

  const int items = static_cast<int>(table.items.size());
  // Frame N shows item N both in a slot and in flight, so 30 items need 30 frames in each symbol.
  module.bind<containermc>("containermc").frames(items);
  module.require("tweenMc").frames(items);
  Scrollbar::check(module.bind<Scrollbar>("Scrollbar"));
  soundMc::check(module.bind<soundMc>("soundMc", data));
  for (const char* sound : {"soundBg", "itemcollect", "arrowsnd"}) module.requireSound(sound);
}

}  // namespace quillmoor
