#include "support/bare_level.h"

#include <algorithm>

#include "drive/targets.h"
#include "support/library_builder.h"

namespace quillmoor {
namespace {

using Child = LibraryBuilder::Child;
using Children = std::vector<Child>;

// The pitch is one more than the box, so neighbours in a row never overlap and a tap on a centre
// meets one box.
constexpr double kBox = 8;
constexpr double kPitch = 9;
constexpr Point kObjectPlace{100, 100};

// prefix1 to prefixN in a row.
void addRow(Children& to, const std::string& symbol, const std::string& prefix, std::size_t count, double y,
            int first = 1, int last = 0) {
  for (std::size_t k = 1; k <= count; ++k) {
    to.push_back({symbol, prefix + std::to_string(k), {static_cast<double>(k) * kPitch, y}, first, last});
  }
}

// Collects labels, placements and controls in its members and turns them into clips at the end of
// build. The order of the steps matters: labels come first because frameOf searches them, and
// GameMc is made last from all that the other steps have placed.
class Builder {
 public:
  Builder(const LevelTable& table, const SceneTable& scenes, std::map<std::string, std::string>& sceneOf)
      : table_(table), scenes_(scenes), sceneOf_(sceneOf) {}

  Library build() {
    library_.box("Box", kBox, kBox).box("Two", kBox, kBox, 2).box("Tile", kBox, kBox, 16).box("Dial", kBox, kBox, 26);
    library_.button("Button", kBox, kBox).area("Body", {0, 0, 300, 60}).area("Floor", kStageRect).text("Text");
    addLabels();
    addControls();
    addObjects();
    addViews();
    library_.clip("GameMc", table_.congFrame, placed_, labels_).still();
    // This marks the copy of Everything, which addViews must therefore place last.
    library_.latest().placements.back().miniature = true;
    // The same name is placed once for each of the first two frames, not once across both, and
    // frame 3 holds no game at all.
    library_.clip("Root", 3, {{"GameMc", "gameMc", {}, 1, 1}, {"GameMc", "gameMc", {}, 2, 2}}).still();
    return library_.sound("soundBg").sound("itemcollect").sound("arrowsnd").build("level");
  }

 private:
  void addLabels() {
    labels_ = {{1, "start"}, {11, "inst"}, {21, "game"}, {table_.congFrame, "cong"}};
    // Numbers from 1 while the frames count from first, so zoom3 lies on firstCloseUpFrame + 2.
    const auto series = [&](const std::string& prefix, int first, int count) {
      for (int k = 0; k < count; ++k) labels_[first + k] = prefix + std::to_string(k + 1);
    };
    series("main", LevelTable::kFirstRoomFrame, table_.rooms);
    series("zoom", table_.firstCloseUpFrame, table_.closeUps);
    series("iner", table_.firstInnerFrame, static_cast<int>(table_.innerViews.size()));
  }

  // The label must exist, because the result of the search is used without a check.
  int frameOf(const std::string& label) const {
    return std::ranges::find_if(labels_, [&](const auto& entry) { return entry.second == label; })->first;
  }

  void addControls() {
    const int items = static_cast<int>(table_.items.size());
    // One frame for each item, so that a slot's current frame can tell which item it holds; held
    // reads it that way.
    library_.box("containermc", kBox, kBox, items).box("tweenMc", kBox, kBox, items);
    Children slots;
    // With the panel at 670, 70, slot k ends up at 740, 9k in GameMc, which puts i1 at 740, 9.
    for (int k = 1; k <= Inventory::kSlots; ++k)
      slots.push_back({"containermc", "i" + std::to_string(k), {70, k * kPitch - 70}});
    library_.clip("Column", 1, slots).clip("Panel", 1, {{"Column", "mcContainer"}});
    library_.box("Track", kBox, 400).clip("Scrollbar", 1, {{"Track", "track"}, {"Box", "thumb"}});
    library_.clip("Symbol130_41", 2, {{"Floor", "", {}, 2}, {"Button", "MC", {400, 400}, 2}});
    library_.clip("Slider", 1, {{"Box", "mc"}});
    library_.clip("soundMc", 1,
                  {{"Two", "bgsoundBtn", {0, 300}},
                   {"Two", "musicMc", {10, 300}},
                   {"Two", "effectsoundBtn", {20, 300}},
                   {"Two", "effectMc", {30, 300}},
                   {"Slider", "volumeslider", {0, 320}},
                   {"Box", "_closeBtn", {40, 300}}});

    const int end = table_.congFrame;
    placed_ = {{"Floor"},
               {"Button", "playbtn", {}, 1, 1},
               {"Button", "continuebtn", {20, 0}, 1, 1},
               {"Button", "backbtn", {}, 11, 11},
               {"Box", "playagnbtn", {}, end},
               {"Text", "score", {}, end}};
    addRow(placed_, "Button", "main", static_cast<std::size_t>(table_.rooms), 0, 21, end - 1);
    addRow(placed_, "Button", "zoom", static_cast<std::size_t>(table_.closeUps), 10, 21, end - 1);
    // The loop works on copies, which lets it set one span for all the controls: from the game
    // label to the frame before the end. They are kept aside until addViews places them after the
    // objects.
    for (Child control : Children{{"Button", "downbtn", {0, 20}},
                                  {"Button", "closeBtn", {10, 20}},
                                  {"Two", "btnMute", {20, 20}},
                                  {"Button", "pausebut", {30, 20}},
                                  {"Text", "timeText"},
                                  {"Text", "txtObject"},
                                  {"Scrollbar", "mcScrollbar", {780, 0}},
                                  {"Panel", "mcContent", {670, 70}},
                                  {"Symbol130_41", "pauseMc"}}) {
      control.first = 21;
      control.last = end - 1;
      controls_.push_back(control);
    }
  }

  // Places the symbol on the one frame of its scene and adds a copy for Everything. A symbol that
  // stands in several scenes keeps only the last of them in sceneOf_.
  void stand(const std::string& symbol, const std::string& scene, const std::string& name = "",
             Point at = kObjectPlace) {
    sceneOf_[symbol] = scene;
    placed_.push_back({symbol, name, at, frameOf(scene), frameOf(scene)});
    everything_.push_back({symbol});
  }

  // Gives the symbol a close-up to itself, passing over those that a drop rule or the board needs.
  // The counter runs on between calls: if zoom1 has a rule, the first object gets zoom2 and the
  // next search begins at zoom3. The table must have enough close-ups for all of them.
  void standAlone(const std::string& symbol) {
    for (;;) {
      const std::string scene = "zoom" + std::to_string(++closeUpsUsed_);
      if (!table_.ruleAt(scene) && !(table_.board && table_.board->frame == frameOf(scene)))
        return stand(symbol, scene);
    }
  }

  void addReveal(const std::string& symbol, const Reveal& reveal, Children parts,
                 std::map<int, std::string> labels = {}) {
    // The body goes in first, ahead of the parts that are to be tapped.
    parts.insert(parts.begin(), {"Body"});
    // Rewards appear on the last frame only. The first bears the plain name, and a second adds a 1
    // to it and stands 20 further right.
    for (std::size_t k = 0; k < reveal.rewards.size(); ++k) {
      parts.push_back({"Box", scenes_.rules.reward + (k ? "1" : ""), {k ? 20.0 : 0.0, 50}, reveal.last});
    }
    library_.clip(symbol, reveal.last, parts, std::move(labels));
  }

  void addObjects() {
    for (const auto& row : scenes_.endClips) {
      library_.clip(row.symbol, row.last);
      stand(row.symbol, "main1");
    }
    for (const auto& row : scenes_.looseItems) {
      library_.clip(row.symbol, 1, {{"Box", "mc"}});
      standAlone(row.symbol);
    }
    for (const auto& row : scenes_.codeLocks) {
      Children dials;
      // A lock whose highest answer is 2 gets dials of two frames, and others get 26. The answer
      // must not be empty, since its maximum is taken.
      addRow(dials, std::ranges::max(row.answer) == 2 ? "Two" : "Dial", row.dial, row.answer.size(), 0);
      addReveal(row.symbol, row.reveal, dials);
      standAlone(row.symbol);
    }
    for (const auto& row : scenes_.containers) {
      // The handle is there on frame 1 only, whereas the pieces carry no such limit.
      Children parts{{"Box", row.handle, {0, 20}, 1, 1}};
      addRow(parts, "Box", "a", row.pieces.size(), 0);
      addReveal(row.symbol, row.reveal, parts);
      standAlone(row.symbol);
    }
    for (const auto& row : scenes_.sequenceLocks) {
      Children buttons;
      addRow(buttons, row.pressedLook ? "Two" : "Button", "n", static_cast<std::size_t>(row.buttons), 0, 1, 1);
      addReveal(row.symbol, row.reveal, buttons);
      standAlone(row.symbol);
    }
    for (const auto& row : scenes_.dropTargets) addTarget(row);
    for (const auto& row : scenes_.boardViews) addBoardView(row);
    for (const auto& row : scenes_.pieceViews) addPieceView(row);
    for (const std::string& symbol : {scenes_.languageClip, scenes_.cursorClip}) {
      if (!symbol.empty()) library_.box(symbol, kBox, kBox);
    }
  }

  void addTarget(const DropTargetRow& row) {
    // A drop target needs a rule for its scene, which is taken here without a check.
    const DropRule& rule = *table_.ruleAt(row.scene);
    Children parts;
    std::map<int, std::string> labels;
    for (const Socket& socket : rule.sockets) {
      if (!socket.child.empty()) parts.push_back({"Box", socket.child, {}, 1, 1});
      if (socket.waitsAt.empty()) continue;
      // Each waiting socket adds two labels, so half their number counts the sockets before it.
      // The pairs land on frames 1 and 2, then 5 and 6, then 10 and 11.
      const int frame = std::max(1, static_cast<int>(labels.size()) / 2 * 5);
      labels.insert({{frame, socket.waitsAt}, {frame + 1, socket.playsFrom}});
    }
    // The board gets a symbol of its own inside the target, shown with its reset button on frame 2
    // only.
    if (row.board) {
      Children tiles;
      addRow(tiles, "Tile", "i", row.board->rules.start.size(), 0);
      library_.clip(row.symbol + " board", 2, tiles);
      parts.push_back({row.symbol + " board", row.board->clip, {}, 2, 2});
      parts.push_back({"Button", "reset", {0, 20}, 2, 2});
    }
    addReveal(row.symbol, row.reveal, parts, labels);
    stand(row.symbol, row.scene, rule.target);
  }

  void addBoardView(const BoardViewRow& row) {
    Children tiles;
    addRow(tiles, "Tile", "i", row.hasTiles ? table_.board->rules.start.size() : 0, 0, 1, 1);
    addReveal(row.symbol, row.reveal, tiles);
    // The comparison is by address, so the row must be passed as a reference into the table. The
    // first view stands in the board's own scene under the board's name. Others go to main1 at y
    // 200, clear of the body, 60 high, of an object at y 100.
    if (&row == &scenes_.boardViews.front())
      return stand(row.symbol, labels_.at(table_.board->frame), table_.board->clip);
    stand(row.symbol, "main1", "", {100, 200});
  }

  void addPieceView(const PieceViewRow& row) {
    Children parts{{"Box", "whole", {0, 20}}};
    addRow(parts, "Box", row.gives ? "s" : "a", row.pieces.size(), 0);
    // Pieces that are given away lie one level deeper, in a clip named mc, and are called s1, s2
    // and so on; the others lie directly in the view as a1, a2.
    if (row.gives) library_.clip("Pieces", 1, parts);
    library_.clip(row.symbol, 1, row.gives ? Children{{"Pieces", "mc"}} : parts);
    standAlone(row.symbol);
  }

  void addViews() {
    Children sockets;
    addRow(sockets, "Box", "a", 5, 0);
    // Everything is built before the loop below, so the sockets placed there are not part of it.
    library_.clip("Sockets", 1, sockets).clip("Everything", 1, everything_);
    for (const DropRule& rule : table_.dropRules) {
      if (rule.scene.starts_with("iner")) stand("Sockets", rule.scene, rule.target);
    }
    int frame = table_.firstInnerFrame;
    for (const InnerView& view : table_.innerViews) {
      if (view.showsPieces) addRow(placed_, "Box", "s", view.items.size(), 300, frame, frame);
      // The frame moves on for views without pieces too, because each inner view has its own
      // frame.
      ++frame;
    }
    placed_.insert(placed_.end(), controls_.begin(), controls_.end());
    placed_.push_back({"Everything", "", {300, 300}, frameOf("main2"), frameOf("main2")});
  }

  const LevelTable& table_;
  const SceneTable& scenes_;
  std::map<std::string, std::string>& sceneOf_;
  LibraryBuilder library_;
  std::map<int, std::string> labels_;
  Children placed_;
  Children controls_;
  Children everything_;
  int closeUpsUsed_ = 0;
};

}  // namespace

// The builder fills sceneOf while it builds the library, so both results come from the same pass.
BareContent::BareContent(const LevelTable& table, const SceneTable& scenes) {
  library = Builder(table, scenes, sceneOf).build();
}

// Quits the running level before its tables are replaced, and clears the record so that nothing
// saved carries over. The content is built from the new tables and so comes last. A level that is
// not in the map makes at throw.
void BareLevelTest::use(int level) {
  static const std::map<int, std::pair<LevelTable, SceneTable>> kLevels{
      {35, {tableOf35(), scenesOf35()}}, {36, {tableOf36(), scenesOf36()}}, {37, {tableOf37(), scenesOf37()}},
      {38, {tableOf38(), scenesOf38()}}, {39, {tableOf39(), scenesOf39()}}, {41, {tableOf41(), scenesOf41()}}};
  quit();
  record().clear();
  std::tie(table, scenes) = kLevels.at(level);
  content.emplace(table, scenes);
}

// Makes a new stage on the same machine, which is how resume can write a record first and have the
// level find it.
void BareLevelTest::load() {
  stage.emplace(machine.platform(),
                Programs{{"level", [this](Module& module) { return std::make_unique<Level>(module, table, scenes); }}});
  show(*stage, content->library, "level");
}

void BareLevelTest::play(int level) {
  use(level);
  load();
  tap("playbtn");
  tap("backbtn");
  wait(5ms);
}

void BareLevelTest::resume(const Flags& flags, const Items& items) {
  quit();
  record()["saved"] = "saved";
  for (const std::string& name : flags) record()[name] = true;
  int slot = 0;
  // Items fill the slots from 1 in the order given: {4, 2} writes inven1 with 4 and "i4", then
  // inven2 with 2 and "i2". Each one's taken flag is set as well, to match.
  for (const int item : items) {
    record()["inven" + std::to_string(++slot)] = SaveList{true, true, 1.0 * item, "i" + std::to_string(item)};
    record()[table.item(item).taken] = true;
  }
  load();
  tap("continuebtn");
  wait(5ms);
}

// Throws with the path when nothing is found there, and also when the node is not a clip.
Clip& BareLevelTest::clip(const std::string& path) {
  const auto* found = dynamic_cast<const Clip*>(findNode(stage->display(), path));
  if (!found) throw std::runtime_error(path + " is not on the display");
  return const_cast<Clip&>(*found);
}

void BareLevelTest::tap(const std::string& path, int times) {
  // The point is worked out once, so repeated taps hit the same place even if the first one moves
  // or removes the clip.
  const Point point = clip(path).stageBounds().centre();
  for (int time = 0; time < times; ++time) quillmoor::tap(*stage, point);
}

void BareLevelTest::take(const std::string& symbol) {
  visit(symbol);
  tap(symbol);
  wait(700ms);
}

// Counts on dials that start at frame 1 and go one frame further with each tap: the answer {3, 1}
// taps the first dial twice and leaves the second alone.
void BareLevelTest::dial(const CodeLockRow& row) {
  int number = 0;
  for (const int frame : row.answer) tap(row.symbol + "." + row.dial + std::to_string(++number), frame - 1);
}

void BareLevelTest::press(const std::string& symbol, const std::vector<int>& buttons) {
  for (const int button : buttons) tap(symbol + ".n" + std::to_string(button));
}

// Empty slots before the item count as 0 in held, so its index there plus 1 is the slot's number.
// The item must be held, or the result is the slot after the last filled one.
Clip& BareLevelTest::slotOf(int item) {
  const Items items = held();
  return clip("mcContainer.i" + std::to_string(std::ranges::find(items, item) - items.begin() + 1));
}

// The target is looked up after the press, so it has to be on the display while the item is held.
void BareLevelTest::drop(int item, const std::string& target) {
  stage->pointer().down(slotOf(item).stageBounds().centre());
  stage->pointer().up(clip(target).stageBounds().centre());
  stage->pointer().lift();
}

bool BareLevelTest::flag(const std::string& name) {
  return std::ranges::count(controller().module().program()->trueFlags(), name) != 0;
}

// A hidden slot counts as 0, and zeros at the end are cut off: 3, hidden, 5 and then only hidden
// slots give {3, 0, 5}. The gaps inside stay, because slotOf relies on the positions.
Items BareLevelTest::held() {
  Items items;
  const Clip& column = clip("mcContainer");
  for (int k = 1; k <= Inventory::kSlots; ++k)
    items.push_back(column.child("i", k).visible ? column.child("i", k).currentFrame() : 0);
  while (!items.empty() && items.back() == 0) items.pop_back();
  return items;
}

}  // namespace quillmoor
