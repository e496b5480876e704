/*
 * Gives the stage tests a stage on a fake platform and a program whose clips do what the test
 * tells them. A test fills actions, onLoad or the noted symbols first and then calls start,
 * because these are read while the module loads and its frames run. Callbacks and frame actions
 * write to notes, which the test compares or takes.
 */
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/library_builder.h"
#include "support/test_stage.h"

namespace quillmoor {

using Notes = std::vector<std::string>;

// A stage on which every clip runs the actions that the test has given its symbol.
class StageFixture : public testing::Test {
 protected:
  static constexpr Time kFrame = Time(1s) / 24;

  Clip& start(const LibraryBuilder& builder) { return show(stage, builder.build("scripted")); }

  // Each frame action of these symbols leaves a note such as "Door:2".
  void noteActionsOf(const std::vector<std::string>& symbols) { noted_ = symbols; }
  std::function<void()> noting(std::string note) {
    return [this, note = std::move(note)] { notes.push_back(note); };
  }
  Notes takeNotes() { return std::exchange(notes, {}); }

  std::map<std::pair<std::string, int>, std::function<void(Clip&)>> actions;  // by symbol and frame
  std::function<void(Module&)> onLoad = [](Module&) {};
  Notes notes;
  FakePlatform fakes;
  // Declared after fakes, so that the platform exists before the stage is made and outlives it.
  Stage stage{fakes.platform(), {{"scripted", [this](Module& module) { return makeProgram(module); }}}};

 private:
  class Scripted : public Clip {
   public:
    Scripted(const Origin& origin, StageFixture& fixture) : Clip(origin), fixture_(fixture) {}

   private:
    void onFrame(int frame) override {
      const std::string& name = symbol().name;
      if (std::ranges::count(fixture_.noted_, name)) fixture_.notes.push_back(name + ":" + std::to_string(frame));
      if (fixture_.actions.contains({name, frame})) fixture_.actions.at({name, frame})(*this);
    }

    StageFixture& fixture_;
  };

  // Binds each clip symbol before onLoad runs, so that a test can bind a class of its own over
  // Scripted or check a contract there.
  std::unique_ptr<Program> makeProgram(Module& module) {
    for (const Symbol& symbol : module.library().symbols) {
      if (symbol.kind == Symbol::Kind::clip) module.bind<Scripted>(symbol.name, *this);
    }
    onLoad(module);
    return std::make_unique<Program>();
  }

  std::vector<std::string> noted_;
};

}  // namespace quillmoor
