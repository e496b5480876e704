#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/clip.h"
#include "stage/contract.h"
#include "stage/library.h"
#include "stage/save_record.h"

namespace quillmoor {

// The code of a module. Its constructor binds behaviours to the module's symbols; it holds all of the module's state.
class Program {
 public:
  virtual ~Program() = default;
  // The names of a level's flags that are true.
  virtual std::vector<std::string> trueFlags() const { return {}; }
};

using ProgramFactory = std::function<std::unique_ptr<Program>(Module&)>;
using Programs = std::map<std::string, ProgramFactory, std::less<>>;

inline constexpr int kForever = std::numeric_limits<std::int32_t>::max();

// A loaded module file, with everything that it runs.
class Module {
 public:
  // Throws ContentError if the library is unsound or does not fit its program.
  Module(Stage& stage, std::string path, Library library, const Programs& programs);
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  Stage& stage() const { return stage_; }
  const std::string& path() const { return path_; }
  const Library& library() const { return library_; }
  const Program* program() const { return program_.get(); }
  // Its actions start when it is added to the display.
  const std::shared_ptr<Clip>& root() const { return root_; }

  // Every instance of the symbol becomes a Behaviour(origin, arguments...). The arguments must outlive the module.
  template <class Behaviour, class... Arguments>
  Contract bind(std::string_view symbol, Arguments&... arguments) {
    behaviours_[library_.find(symbol)] = [&arguments...](const Origin& origin) {
      return std::make_shared<Behaviour>(origin, arguments...);
    };
    return require(symbol);
  }
  Contract require(std::string_view symbol);
  Contract requireRoot();
  void requireSound(std::string_view name);

  std::shared_ptr<Clip> make(std::string_view symbol);
  std::shared_ptr<Node> instantiate(const Symbol& symbol, bool miniature);

  // Gives channel 0 if the module has no such sound.
  Audio::Channel playSound(std::string_view name, double volume = 1, int times = 1);
  void stopSounds();

  SaveRecord& openRecord(const std::string& name);
  void writeChangedRecords();

  // Ends the module's frames, sounds, timers and tweens at once. It is destroyed when the turn ends.
  void unload();
  bool isLoaded() const { return loaded_; }

  // When the first frame after the last one shown, and not before `now`, is due.
  Time nextFrameDue(Time now) const;
  void countFrame(Time now) { lastFrameTime_ = now; }

 private:
  using Factory = std::function<std::shared_ptr<Clip>(const Origin&)>;

  Stage& stage_;
  const std::string path_;
  const Library library_;
  std::map<const Symbol*, Factory> behaviours_;
  std::vector<std::string> problems_;
  std::map<std::string, SaveRecord> records_;
  std::vector<Audio::Channel> channels_;
  Time lastFrameTime_;
  bool loaded_ = true;
  std::unique_ptr<Program> program_;
  std::shared_ptr<Clip> root_;
};

}  // namespace quillmoor
