/*
 * Checks how a stage loads, runs, unloads and saves modules, and how it refuses content that does
 * not fit. Each test builds a small library in memory, starts or loads it on the fixture's stage
 * and moves time on by hand, because a load answers only in later turns. Callbacks leave their
 * results in notes and progress, while sounds, log lines and saved writes are read from the fakes.
 */
#include "stage/loader.h"
#include "stage/stage_fixture.h"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::ThrowsMessage;

class ModuleTest : public StageFixture {
 protected:
  // Success puts the loaded root under the menu and leaves no note, so a text in notes after a
  // load means a failure or a frame action.
  void load(const std::string& path) {
    loadModule(menu, path,
               {.progress = [&](std::size_t done, std::size_t total) { progress.emplace_back(done, total); },
                .complete = [&](Module& module) { menu.addChild(module.root()); },
                .failed = [&](const std::string& message) { notes.push_back(message); }});
  }

  Clip& menu = start(LibraryBuilder().sound("theme").clip("Menu"));
  std::vector<std::pair<std::size_t, std::size_t>> progress;
};

TEST_F(ModuleTest, UnloadingFromInsideEndsAllThatTheModuleRunsAndNothingElse) {
  fakes.files.add("notes.txt", "text");
  Clip& level = start(LibraryBuilder().sound("tune").clip("Level", 9));
  // The weak pointer shows that the level is destroyed without keeping it alive. The references
  // level and module must not be used after the first advance.
  const std::weak_ptr<Node> lifetime = level.weak_from_this();
  Module& module = level.module();
  menu.module().playSound("theme", 0.5);
  menu.after(1s, noting("menu"));
  module.playSound("tune", 1, kForever);
  level.listen(Event::frame, "note", noting("frame"));
  level.every(10ms, noting("interval"));
  level.tween(level, {1s, {{5, 5}}}, noting("tween"));
  menu.tween(level, {5s, {}, 2}, noting("the menu's tween of the level"));
  level.after(1ms, [&] {
    loadText(level, "notes.txt", {.complete = [&](const std::string& text) { notes.push_back(text); }, .failed = {}});
    // The module is unloaded while one of its own timers runs, so it has to stay usable until this
    // handler returns. The record set below is still written, while the text load, the sound and
    // the late delay come to nothing.
    module.unload();
    module.openRecord("game").set("quit", true);
    module.playSound("tune");
    level.after(1ms, noting("late delay"));
  });

  stage.advance(1ms);
  EXPECT_TRUE(lifetime.expired());
  stage.advance(10s);
  EXPECT_EQ(notes, Notes{"menu"});
  EXPECT_THAT(fakes.audio.playing(), ElementsAre(Pair("theme", 0.5)));
  EXPECT_EQ(fakes.saves.writes.size(), 1);
  // The test of failed loads expects the same count with just the menu started, so the level's
  // module is no longer listed.
  EXPECT_EQ(stage.modules().size(), 2);
}

// With a size of 1'200'000, reports come at 524'288, at twice that, and at the end after the
// remaining 151'424. The call to load itself reports nothing.
TEST_F(ModuleTest, ALoadReportsRealProgressInLaterTurns) {
  noteActionsOf({"Level"});
  fakes.files.addModule("level.qmod", LibraryBuilder().clip("Level").build("scripted"), 1'200'000);
  load("level.qmod");
  EXPECT_TRUE(progress.empty());
  stage.advance(1s);
  EXPECT_THAT(progress, ElementsAre(Pair(524'288, 1'200'000), Pair(1'048'576, 1'200'000), Pair(1'200'000, 1'200'000)));
  EXPECT_EQ(notes, Notes{"Level:1"});
}

TEST_F(ModuleTest, AFailedLoadNamesTheFileAndTheReasonOnce) {
  fakes.files.add("empty", "");
  fakes.files.addModule("foreign", LibraryBuilder().clip("Level").build("chess"));
  fakes.files.addModule("rootless", LibraryBuilder().area("Level", {}).build());
  const std::map<std::string, std::string> reasons{{"missing", "No such file"},
                                                   {"empty", "not a module file"},
                                                   {"foreign", "there is no program 'chess'"},
                                                   {"rootless", "its root is not a clip"}};
  for (const auto& [path, reason] : reasons) {
    load(path);
    stage.advance(1s);
    // Matching the whole list with one element also catches a message that comes twice. Taking the
    // notes clears them for the next path.
    EXPECT_THAT(takeNotes(), ElementsAre(HasSubstr('"' + path + "\": " + reason)));
  }
  EXPECT_EQ(stage.modules().size(), 2);
}

TEST_F(ModuleTest, AFaultInsideALoadedModuleIsLoggedAndIsNoFailureOfTheLoad) {
  actions[{"Level", 1}] = [](Clip& level) { level.child("ghost"); };
  fakes.files.addModule("level.qmod", LibraryBuilder().clip("Level").build("scripted"));
  load("level.qmod");
  stage.advance(1s);
  EXPECT_EQ(notes, Notes{});
  EXPECT_EQ(fakes.log, Notes{"Level has no child 'ghost'"});
}

TEST_F(ModuleTest, WhatATurnChangesIsSavedInOneWrite) {
  fakes.saves.records[{"test.qmod", "game"}] = {{"key", true}};
  fakes.saves.records[{"other.qmod", "game"}] = {{"foreign", true}};
  SaveRecord& record = menu.module().openRecord("game");
  // Setting a value that the record already holds is no change, and a turn that throws writes
  // nothing either.
  stage.runTurn([&] { record.set("key", true); });
  EXPECT_THROW(stage.runTurn([] { throw std::logic_error("a turn that fails"); }), std::logic_error);
  EXPECT_TRUE(fakes.saves.writes.empty());

  // The inner turn leaves the saving to the outer one, so both entries arrive in a single write.
  // Opening game again reaches the same record, and the entry of the other module stays out.
  stage.runTurn([&] {
    stage.runTurn([&] { record.set("key", false); });
    menu.module().openRecord("game").set("seconds", 7.0);
  });
  stage.advance(1s);
  ASSERT_EQ(fakes.saves.writes.size(), 1);
  EXPECT_EQ(fakes.saves.writes[0].entries, (SaveEntries{{"key", false}, {"seconds", 7.0}}));

  stage.runTurn([&] { record.clear(); });
  EXPECT_EQ(fakes.saves.read("test.qmod", "game"), SaveEntries{});
}

TEST_F(ModuleTest, AContractReportsEveryMismatchByName) {
  LibraryBuilder builder;
  builder.box("Dial", 9, 9, 4)
      .text("Words")
      .clip("Lock", 3, {{"Dial", "d1", {}, 1, 2}, {"Dial", "d2"}, {"Dial", "afar"}, {"Words", "words"}}, {{3, "open"}});
  builder.latest().placements[2].distance = Placement::Distance::far;

  onLoad = [](Module& module) {
    const Contract lock = module.require("Lock");
    lock.frames(3).label("open", 3).children("d", 2, 1, 4).keeps("d1", 1, 2).textField("words", 1);
    lock.child("d2", 3).isSymbol("Dial");
  };
  EXPECT_NO_THROW(start(builder));

  // Checking goes on after a mismatch, so one error lists them all in the order of the calls. The
  // text words and the far placement afar both count as no child, and the claims chained to the
  // missing Safe add no messages of their own.
  onLoad = [](Module& module) {
    const Contract lock = module.require("Lock");
    lock.frames(2).label("open", 2).children("d", 2, 3, 5).keeps("d1", 1, 3).textField("d2", 1);
    lock.child("words", 1);
    lock.child("afar", 1);
    module.require("Safe").frames(9).child("door", 1);
    module.requireSound("click");
  };
  EXPECT_THAT(
      [&] { start(builder); },
      ThrowsMessage<ContentError>("Lock must have 2 frames; Lock must have the label 'open' on frame 2; "
                                  "Lock has no child 'd1' on frame 3; Lock.d2 must have at least 5 frames; "
                                  "Lock must keep 'd1' from frame 1 to 3; Lock has no text field 'd2' on frame 1; "
                                  "Lock has no child 'words' on frame 1; Lock has no child 'afar' on frame 1; "
                                  "the clip Safe is missing; the sound click is missing"));
}

TEST_F(ModuleTest, AnUnsoundLibraryIsRefused) {
  // Each new symbol holds copies of the one before it, starting from Root at index 1. Ten copies
  // over five levels multiply to 100'000 Roots, though only five symbols are added.
  const auto stack = [](Library& library, int levels, std::size_t copies) {
    for (int level = 0; level < levels; ++level) {
      library.symbols.push_back({.placements = std::vector(copies, Placement{library.symbols.size() - 1})});
    }
  };
  const std::map<std::string, std::function<void(Library&)>> faults{
      {"no frame rate", [](Library& library) { library.frameRate = 0; }},
      {"no such root", [](Library& library) { library.root = 9; }},
      {"no frames", [](Library& library) { library.symbols[0].frames = 0; }},
      {"no picture", [](Library& library) { library.symbols[0].kind = Symbol::Kind::text; }},
      {"holds itself", [](Library& library) { library.symbols[1].placements[0].symbol = 1; }},
      {"no pose", [](Library& library) { library.symbols[1].placements[0].poses.clear(); }},
      {"too deep", [&](Library& library) { stack(library, 100, 1); }},
      {"multiplies", [&](Library& library) { stack(library, 5, 10); }},
      {"too wide", [&](Library& library) { stack(library, 1, 9000); }},
  };
  for (const auto& [name, spoil] : faults) {
    // A fresh library for each case, with Part at index 0 and Root at index 1, keeps the faults
    // apart.
    Library library = LibraryBuilder().clip("Part").clip("Root", 1, {{"Part"}}).build();
    spoil(library);
    EXPECT_THROW(stage.addModule("bad", library), ContentError) << name;
  }
}

}  // namespace
}  // namespace quillmoor
