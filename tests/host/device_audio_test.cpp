/*
 * Plays a short blip through DeviceAudio, once on SDL's dummy driver and once with a driver that
 * does not exist, and checks which channels end and what is logged. Each test names the driver
 * after the fixture has built audio, so the device must not be opened before the first play. The
 * oggenc command has to be installed.
 */
#include "host/device_audio.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <cstdlib>

#include "host/disk_files.h"
#include "host/mixer.h"
#include "stage/module.h"
#include "support/folders.h"

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class DeviceAudioTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite() { SDL_Quit(); }  // as the window does in the app
  // Keeps the driver chosen by one test from reaching the next.
  ~DeviceAudioTest() override { unsetenv("SDL_AUDIODRIVER"); }

  Sound recordBlip() {
    const auto raw = folder.write("blip.raw", std::string(8000, '\1'));
    EXPECT_EQ(std::system(("oggenc --quiet --raw " + raw.string()).c_str()), 0);
    return std::make_shared<const std::string>(readFile(folder.path() / "blip.ogg"));
  }

  void waitOut(Audio::Channel channel) {
    while (audio.isPlaying(channel)) std::this_thread::sleep_for(1ms);
  }

  TemporaryFolder folder;
  std::vector<std::string> log;
  // Declared after log, which its callback writes to, so it is destroyed first.
  DeviceAudio audio{[this](const std::string& line) { log.push_back(line); }};
};

TEST_F(DeviceAudioTest, EffectsEndAndLoopsRunUntilTheyAreStopped) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const Sound blip = recordBlip();
  const auto streamed = audio.play("first", blip, kForever, 1);
  const auto second = audio.play("second", blip, kForever, 1);
  // A sound that cannot be decoded must still end, or this wait would never return.
  waitOut(audio.play("broken", std::make_shared<const std::string>("not a sound"), 1, 1));
  waitOut(audio.play("thrice", blip, 3, 1));
  EXPECT_TRUE(audio.isPlaying(streamed) && audio.isPlaying(second));

  audio.stop(streamed);
  waitOut(audio.play("once", blip, 1, 1));
  // Asks the mixer itself, so the stopped loop has to be gone there too.
  EXPECT_FALSE(Mixer::isPlaying(streamed));
  EXPECT_TRUE(audio.isPlaying(second));
  EXPECT_THAT(log, ElementsAre(HasSubstr("broken")));
}

TEST_F(DeviceAudioTest, WithoutADeviceItSaysSoOnceAndStaysSilent) {
  setenv("SDL_AUDIODRIVER", "none such", 1);
  const Sound blip = recordBlip();
  // Even an endless loop counts as finished when there is no device.
  waitOut(audio.play("music", blip, kForever, 1));
  waitOut(audio.play("effect", blip, 1, 1));
  EXPECT_THAT(log, ElementsAre(HasSubstr("no sound device")));
}

}  // namespace
}  // namespace quillmoor
