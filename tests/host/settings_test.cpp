/*
 * Checks what readSettings returns for complete, partial and broken files; the fixture gathers the
 * lines it reports in one log, so a test can count them over several reads.
 */
#include "host/settings.h"

#include <gmock/gmock.h>

#include "support/folders.h"

namespace quillmoor {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  Settings read(const std::filesystem::path& file) {
    return readSettings(file, [this](const std::string& line) { log.push_back(line); });
  }

  TemporaryFolder folder;
  std::vector<std::string> log;
};

TEST_F(SettingsTest, TheShippedFileHoldsTheDefaults) {
  EXPECT_EQ(read(kSourceFolder / "Publish/settings.json"), Settings{});
  EXPECT_THAT(log, ::testing::IsEmpty());
}

TEST_F(SettingsTest, ReadsWhatIsGivenAndKeepsTheRest) {
  const Settings settings = read(folder.write("settings.json", R"({"fullScreen": false,
      "adverts": {"publisherId": "p", "bannerId": "b", "interstitialId": "i"}})"));
  EXPECT_EQ(settings, (Settings{false, true, false, true, "p", "b", "i"}));
}

TEST_F(SettingsTest, AMissingOrMalformedFileGivesOneLineAndTheDefaults) {
  EXPECT_EQ(read(folder.path() / "settings.json"), Settings{});
  // These five texts and the missing file above make the six lines counted below. The fourth text
  // must give plain defaults although it also holds a well-formed fullScreen.
  for (const char* text : {"", "{", "[]", R"({"fullScreen": false, "landscape": "yes"})", R"({"adverts": 3})"}) {
    EXPECT_EQ(read(folder.write("settings.json", text)), Settings{}) << text;
  }
  EXPECT_EQ(log.size(), 6U);
  EXPECT_THAT(log, ::testing::Each(::testing::HasSubstr("settings.json")));
}

}  // namespace
}  // namespace quillmoor
