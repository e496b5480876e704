/*
 * Turns a table of rules into a running level: the constructor of Level binds the classes to the
 * module's symbols and checks that the module holds the frames, labels, children and sounds that
 * they will ask for by name. The root, the board, the pause overlay and the zoom button come
 * first, then the three groups of checks on the root, then the rows of each family. The running
 * state lives in the LevelRoot, from which the program reads its flags.
 */
#include "classic/level.h"

#include <fmt/core.h>

#include "classic/families.h"
#include "classic/level_root.h"
#include "stage/pause_overlay.h"

namespace quillmoor::classic {
namespace {

constexpr std::string_view kPauseOverlay = "Symbol130_35";
constexpr std::string_view kZoomButton = "btn1_99";

// The music comes back on and the mute button shows it, even if it was muted before the pause,
// because pauseGame does not keep the earlier state.
void resume(Module& module) { LevelRoot::of(*module.root()).setSound(true); }

class ZoomButton : public Clip {
 public:
  using Clip::Clip;

 private:
  void onFrame(int) override {
    handCursor = true;
    listen(Event::click, "btn_click_fun", [this] { LevelRoot::of(*this).btn_click_fun(*this); });
  }
};

// Names the item under the pointer.
class Board : public Clip {
 public:
  Board(const Origin& origin, const Table& table) : Clip(origin), table_(table) {}

 private:
  void onFrame(int) override {
    TextField& disptxt = parent()->child<TextField>("disptxt");
    for (const Item& item : table_.items) {
      Clip& place = child(item.name);
      place.handCursor = true;
      // The listeners hold references to the text field and to the table's item, so the table must
      // outlive the board.
      place.listen(Event::rollOver, "fun_over", [&disptxt, &item] { disptxt.setText(item.shownAs); });
      place.listen(Event::rollOut, "fun_out", [&disptxt] { disptxt.setText(""); });
    }
  }

  const Table& table_;
};

void checkScreens(const Contract& root) {
  root.frames(LevelRoot::kCongFrame)
      .label("start", LevelRoot::kStartFrame)
      .label("help", LevelRoot::kHelpFrame)
      .label("main", LevelRoot::kGameStartFrame)
      .label("cong", LevelRoot::kCongFrame);
  root.child("play_btn", LevelRoot::kStartFrame);
  root.child("help_btn", LevelRoot::kStartFrame);
  root.child("back_btn", LevelRoot::kHelpFrame);
  root.child("playagnbtn", LevelRoot::kCongFrame);
}

void checkControls(const Contract& root, const Table& table) {
  // The controls are to stay from frame 16 to 77, the last before the end screen, because the
  // clock, the arrows and the inventory look them up by name on whichever screen shows.
  constexpr int kFrame = LevelRoot::kGameStartFrame;
  for (const char* name : {"prev", "nex", "down", "btnMute", "pausebut", "pauseMc", "board"}) {
    root.keeps(name, kFrame, LevelRoot::kCongFrame - 1).child(name, kFrame);
  }
  for (const char* name : {"txt", "disptxt"}) {
    root.keeps(name, kFrame, LevelRoot::kCongFrame - 1).textField(name, kFrame);
  }
  // Frame 1 shows the sound on and frame 2 off, as setSound picks them.
  root.child("btnMute", kFrame).frames(2);
  root.child("pauseMc", kFrame).isSymbol(kPauseOverlay);
  const Contract board = root.child("board", kFrame).isSymbol(table.boardSymbol).frames(1);
  for (const Item& item : table.items) board.child(item.name, 1);
}

void checkZoom(const Contract& root, int number) {
  const int frame = root.frameOf(fmt::format("z{}", number));
  // Without a frame for the label there is neither a range to test nor a reason to look for the
  // button.
  if (!frame) return;
  root.expect(frame >= LevelRoot::kFirstZoomFrame && frame <= LevelRoot::kLastZoomFrame,
              fmt::format("must have z{} among the zoom frames", number));
  const std::string button = fmt::format("btn{}", number);
  // Finds the first frame from 19 on that holds the button, which may be a page or another zoom
  // view. If none does, the search stops at 44 and the check below is made there.
  int view = LevelRoot::kFirstPageFrame;
  while (view < LevelRoot::kLastZoomFrame && !root.holds(button, view)) ++view;
  root.child(button, view).isSymbol(kZoomButton);
}

void checkViews(const Contract& root, const Table& table) {
  for (int page = 1; page <= table.pages; ++page) {
    // Pages follow one another without a gap: page1 is frame 19 and page3 is frame 21. isPage and
    // the arrows count on this.
    root.label(fmt::format("page{}", page), LevelRoot::kFirstPageFrame + page - 1);
  }
  for (const int number : table.zooms) checkZoom(root, number);
  // The item views take one frame each in the order of the table, so the first must be at 58 and
  // the second at 59. Reordering the table's rows breaks this check.
  int frame = LevelRoot::kFirstItemViewFrame;
  for (const ItemView& view : table.itemViews) {
    root.label(view.label, frame).child(view.closeButton, frame);
    ++frame;
  }
}

class Level : public Program {
 public:
  Level(Module& module, const Table& table) : module_(module) {
    // LevelRoot::of casts the module's root without a test, so the root must be of the symbol to
    // which LevelRoot is bound below.
    module.requireRoot().isSymbol(LevelRoot::kSymbol);
    const Contract root = module.bind<LevelRoot>(LevelRoot::kSymbol, table);
    module.bind<Board>(table.boardSymbol, table);
    PauseOverlay::bind(module, kPauseOverlay, resume);
    module.bind<ZoomButton>(kZoomButton);
    checkScreens(root);
    checkControls(root, table);
    checkViews(root, table);
    for (const char* sound : {"soundBg", "ShootingSound"}) module.requireSound(sound);

    // The type of the row picks the overload of bindRow, so a new family needs its own overload
    // and its own line here.
    const auto bindAll = [&](const auto& rows) {
      for (const auto& row : rows) bindRow(module, table, row);
    };
    bindAll(table.pickUps);
    bindAll(table.locks);
    bindAll(table.containers);
    bindAll(table.panels);
    bindAll(table.calendars);
    bindAll(table.targets);
    bindAll(table.socketSets);
    bindAll(table.buttonBoxes);
    bindAll(table.exitDoors);
    bindAll(table.endClips);
  }

  Names trueFlags() const override { return LevelRoot::of(*module_.root()).trueFlags(); }

 private:
  const Module& module_;
};

}  // namespace

// Each entry only stores a function; the level is built and checked when that is called with a
// module.
void addLevels(Programs& programs) {
  programs["Quillmoor_34"] = [](Module& module) { return std::make_unique<Level>(module, tableOf34()); };
  programs["Quillmoor_40"] = [](Module& module) { return std::make_unique<Level>(module, tableOf40()); };
}

}  // namespace quillmoor::classic
