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

// Plays the app as a finger would, on a clock that moves only when told to. docs/driver.md has the commands.
class Driver {
 public:
  using Answer = nlohmann::ordered_json;
  using Step = std::function<void()>;

  // Throws ContentError if the app cannot start.
  explicit Driver(const DriverOptions& options = {});

  Answer run(std::string_view command);
  // Throws std::runtime_error, naming the line, at the first command that fails.
  void runScript(const std::filesystem::path& script, const std::function<void(const Answer&)>& onAnswer = {});

  // From now on waits and drags are cut into frames, and each frame and each pointer event is handed to `take`, which
  // must call it once.
  void goFrameByFrame(Time frame, std::function<void(const Step&)> take);

  App& app() { return app_; }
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
  void step(const Step& step);

  const Node& nodeOf(const std::string& target);
  Point middleOf(const std::string& target);
  Point pressPointOf(const std::string& target);
  std::vector<std::string> trueFlags();

  std::optional<ScratchFolder> temporarySaves_;
  std::vector<std::string> log_;
  NotingAudio audio_;
  App app_;
  Painter painter_;
  std::optional<Time> frame_;
  std::function<void(const Step&)> take_;
};

}  // namespace quillmoor
