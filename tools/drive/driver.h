#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "drive/noting_audio.h"
#include "drive/scratch_folder.h"
#include "drive/words.h"
#include "host/painter.h"
#include "host/size.h"

namespace quillmoor {

struct DriverOptions {
  std::filesystem::path publish = defaultPublishFolder();
  std::filesystem::path saves{};  // empty for a temporary folder
  Size size{800, 480};
};

// Lets a caller see and time everything that a command does, a frame at a time.
class Pacer {
 public:
  using Step = std::function<void()>;

  virtual ~Pacer() = default;
  virtual Time frameLength() const = 0;
  // Must call `step`, which is one frame or one pointer event, once.
  virtual void take(const Step& step) = 0;
};

// Plays the app as a finger would, on a clock that moves only when told to. docs/driver.md has the commands.
class Driver {
 public:
  using Answer = nlohmann::ordered_json;

  // Throws ContentError if the app cannot start.
  explicit Driver(const DriverOptions& options = {});

  Answer run(std::string_view command);
  // Throws std::runtime_error, naming the line, at the first command that fails.
  void runScript(const std::filesystem::path& script, const std::function<void(const Answer&)>& onAnswer = {});

  // From now on waits and drags are cut into frames. The pacer must outlive the commands.
  void setPacer(Pacer& pacer) { pacer_ = &pacer; }

  App& app() { return app_; }
  const NotingAudio& audio() const { return audio_; }
  Painter& painter() { return painter_; }
  // Gives the pixels that changed.
  Rect paint();

 private:
  void perform(Words words, Answer& answer);
  void wait(Words& words);
  void tap(Words& words);
  void drag(Words& words);
  void shot(Words& words);
  void expect(Words& words);
  void describe(Answer& answer);

  void press(Point point);
  void release(Point point);
  void slide(Point from, Point to);
  void pass(Time span);
  void scrollTo(const Node& slot);
  void step(const Pacer::Step& step);

  const Node& nodeOf(const std::string& target);
  Point middleOf(const std::string& target);
  Point pressPointOf(const std::string& target);
  std::vector<std::string> trueFlags();

  std::optional<ScratchFolder> temporarySaves_;
  std::vector<std::string> log_;
  NotingAudio audio_;
  App app_;
  Painter painter_;
  Pacer* pacer_ = nullptr;
};

}  // namespace quillmoor
