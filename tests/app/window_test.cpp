#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "drive/driver.h"
#include "drive/targets.h"
#include "support/folders.h"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Not the stage's proportions, so that clicks have to allow for the letterbox.
constexpr Size kScreen{1280, 600};

bool eventually(const std::function<bool()>& holds) {
  for (const auto end = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < end;) {
    if (holds()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// A shell command that runs in `folder`, and is ended with this object at the latest.
class Process {
 public:
  Process(const fs::path& folder, const std::string& command) {
    const std::string line = fmt::format("cd '{}' && exec {}", folder.string(), command);
    id_ = fork();
    if (id_ == 0) _exit(execl("/bin/sh", "sh", "-c", line.c_str(), nullptr));
  }
  Process(const Process&) = delete;
  ~Process() {
    if (id_ > 0 && kill(id_, SIGTERM) == 0) waitpid(id_, nullptr, 0);
  }

  // -1 if it crashes or does not end.
  int exitStatus() {
    int status = 0;
    if (!eventually([&] { return waitpid(id_, &status, WNOHANG) == id_; })) return -1;
    id_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t id_;
};

std::string gameCommand() { return fmt::format("'{}/quillmoor' --saves saves 2>log", kBuildFolder.string()); }

// The game under an X server of its own, without a window manager, and beside it a driver that says what it should
// show.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(eventually([&] { return readFile(displayFile).ends_with('\n'); }));
    onDisplay = fmt::format("env DISPLAY=:{} SDL_VIDEODRIVER=x11 ", std::stoi(readFile(displayFile)));
  }

  void xdotool(const std::string& arguments) {
    ASSERT_EQ(Process(folder.path(), onDisplay + "xdotool " + arguments).exitStatus(), 0);
  }

  // But for one pixel in fifty, which leaves room for a mouse cursor.
  bool showsWhatTheDriverDoes() {
    driver.paint();
    const auto wanted = driver.painter().pixels();
    const std::string dump = readFile(folder.path() / "Xvfb_screen0");  // a header, and then the pixels
    const char* shown = dump.data() + dump.size() - wanted.size_bytes();
    std::size_t different = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) different += std::memcmp(shown + 4 * i, &wanted[i], 3) != 0;
    return different < wanted.size() / 50;
  }

  // Once the game has written `log`, it must show the start page as the driver does.
  bool showsTheStartPage(const fs::path& log) {
    driver.run("wait 5000");
    return eventually([&] { return readFile(log).find("loader completed") != std::string::npos; }) &&
           eventually([&] { return showsWhatTheDriverDoes(); });
  }

  TemporaryFolder folder;
  fs::path displayFile = folder.write("display", "");
  Process server{folder.path(),
                 fmt::format("Xvfb -displayfd 1 -noreset -fbdir . -screen 0 {}x{}x24 >display 2>server-log",
                             kScreen.width, kScreen.height)};
  std::string onDisplay;
  Driver driver{{.size = kScreen}};
};

TEST_F(WindowTest, FillsTheScreenIsClickedThroughToTheLevelMenuAndEndsOnEscape) {
  const fs::path log = folder.write("log", "");
  Process game(folder.path(), onDisplay + gameCommand());
  ASSERT_TRUE(showsTheStartPage(log));
  Stage& stage = driver.app().stage();
  const Node* button = findNode(stage.display(), "continue_btn");
  ASSERT_TRUE(button);

  const Point pixel = driver.painter().fit(stage.view) * reachablePoint(*button).value();
  driver.run("tap continue_btn");
  driver.run("wait 1000");
  ASSERT_TRUE(findNode(stage.display(), "LEVEL_MC"));
  ASSERT_FALSE(showsWhatTheDriverDoes());
  xdotool(fmt::format("mousemove {:.0f} {:.0f} click 1 mousemove 0 0", pixel.x, pixel.y));
  EXPECT_TRUE(eventually([&] { return showsWhatTheDriverDoes(); }));

  xdotool("key Escape");
  EXPECT_EQ(game.exitStatus(), 0) << readFile(log);
}

// The same taps by finger. The feed goes in ahead of the sanitizers' runtime, which would otherwise refuse to start.
TEST_F(WindowTest, IsTouchedThroughToALevel) {
  const fs::path log = folder.write("log", "");
  const fs::path feed = folder.write("feed", "");
  const char* sanitizing = std::getenv("ASAN_OPTIONS");
  const std::string touchScreen =
      fmt::format("LD_PRELOAD='{}' QUILLMOOR_TOUCH_FEED=feed ASAN_OPTIONS='{}:verify_asan_link_order=0' ",
                  (kBuildFolder / "libquillmoor-touch-feed.so").string(), sanitizing ? sanitizing : "");
  Process game(folder.path(), onDisplay + touchScreen + gameCommand());
  ASSERT_TRUE(showsTheStartPage(log));

  const Node* button = findNode(driver.app().stage().display(), "continue_btn");
  ASSERT_TRUE(button);
  std::ofstream fingers(feed, std::ios::app);
  const Point firstLevel{190, 160};  // on the menu
  for (const Point at : {reachablePoint(*button).value(), firstLevel}) {
    driver.run(fmt::format("tap {},{}", at.x, at.y));
    driver.run("wait 1500");
    ASSERT_FALSE(showsWhatTheDriverDoes());
    const Point pixel = driver.painter().fit(driver.app().stage().view) * at;
    fingers << fmt::format("down {0} {1}\nmove {0} {1}\nup {0} {1}\n", pixel.x, pixel.y) << std::flush;
    EXPECT_TRUE(eventually([&] { return showsWhatTheDriverDoes(); })) << at.x << "," << at.y;
  }
}

TEST_F(WindowTest, TheInstalledGameFindsItsData) {
  const std::string install = fmt::format("cmake --install '{}' --prefix usr >install-log", kBuildFolder.string());
  ASSERT_EQ(Process(folder.path(), install).exitStatus(), 0);
  EXPECT_TRUE(fs::exists(folder.path() / "usr/share/applications/quillmoor.desktop"));
  EXPECT_TRUE(fs::exists(folder.path() / "usr/share/icons/hicolor/256x256/apps/quillmoor.png"));
  const Process game(folder.path(), onDisplay + "usr/bin/quillmoor --saves saves 2>log");
  driver.run("wait 5000");
  EXPECT_TRUE(eventually([&] { return showsWhatTheDriverDoes(); }));
}

TEST(NoWindowTest, WithoutADisplayTheAppSaysSoAndFails) {
  const TemporaryFolder folder;
  Process game(folder.path(), "env -u DISPLAY SDL_VIDEODRIVER=x11,offscreen " + gameCommand());
  EXPECT_EQ(game.exitStatus(), 1);
  EXPECT_THAT(readFile(folder.path() / "log"), HasSubstr("no display"));
}

}  // namespace
}  // namespace quillmoor
