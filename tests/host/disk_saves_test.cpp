/*
 * Writes save records into a temporary folder and reads them back, mostly through a second
 * DiskSaves, which can know only what reached the disk. Each module has a file of its own that
 * holds its records by name. The failures tested are damaged files, a full disk and a folder that
 * cannot be made; each must leave the game running and put one line in the shared log.
 */
#include "host/disk_saves.h"

#include <gmock/gmock.h>

#include <set>

#include "host/disk_files.h"
#include "support/folders.h"

namespace quillmoor {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const SaveEntries kEarly{{"saved", true}, {"scene", "main1"}};
// Holds each kind of value a record can carry here: booleans, a fraction, text with both sorts of
// quotes, a mixed list and an empty one.
const SaveEntries kLate{{"saved", true},
                        {"taken", false},
                        {"seconds", 12.5},
                        {"scene", "it's \"zoom3\""},
                        {"slot", SaveList{3.0, "key", true}},
                        {"none", SaveList{}}};

class DiskSavesTest : public ::testing::Test {
 protected:
  DiskSaves open(const std::string& name = "saves") {
    return {folder.path() / name, [this](const std::string& line) { log.push_back(line); }};
  }

  TemporaryFolder folder;
  std::vector<std::string> log;
};

TEST_F(DiskSavesTest, AWriteReplacesOneRecordOfOneModuleAndSurvivesAKill) {
  DiskSaves saves = open();
  EXPECT_THAT(saves.read("one.qmod", "a"), IsEmpty());
  saves.write("one.qmod", "a", {{"stale", true}});
  saves.write("one.qmod", "a", kLate);
  saves.write("one.qmod", "b", kEarly);
  saves.write("two.qmod", "a", kEarly);

  fs::copy(folder.path() / "saves", folder.path() / "killed");  // the files are still open
  DiskSaves next = open("killed");
  // The key stale is gone, so a write replaces the whole record and does not merge into it.
  EXPECT_EQ(next.read("one.qmod", "a"), kLate);
  EXPECT_EQ(next.read("one.qmod", "b"), kEarly);
  EXPECT_EQ(next.read("two.qmod", "a"), kEarly);
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(DiskSavesTest, NoModulePathLeadsOutOfTheFolderOrToAnothersFile) {
  std::set<fs::path> files;
  // Besides the ways out of the folder, a/b, a%2Fb and a_b would meet in one file if the separator
  // were simply replaced. The set catches such a clash.
  for (const char* path : {"../up", "/etc/x", "..", "a/b", "a%2Fb", "a_b", ""}) {
    const fs::path file = open().fileOf(path);
    EXPECT_EQ(file.lexically_normal().parent_path(), folder.path() / "saves") << path;
    EXPECT_TRUE(files.insert(file).second) << path;
  }
}

TEST_F(DiskSavesTest, ADamagedFileIsSetAsideAndCostsNoOtherModuleItsSave) {
  open().write("good", "r", kLate);
  const fs::path file = open().fileOf("bad");
  const std::string whole = readFile(open().fileOf("good"));
  std::string badRecord = whole;
  // Spoils the opening brace of the stored text only, so the database itself still opens and the
  // fault shows when the record is parsed.
  badRecord[badRecord.find("{\"none\"")] = '!';

  const std::pair<std::string, const char*> cases[] = {{"not a database at all", ".damaged"},
                                                       {whole.substr(0, whole.size() / 2 + 9), ".damaged-2"},
                                                       {badRecord, ".damaged-3"}};
  for (const auto& [bytes, suffix] : cases) {
    SCOPED_TRACE(suffix);
    folder.write(file, bytes);
    {
      // The inner scope closes this DiskSaves before the file is opened again below.
      DiskSaves saves = open();
      EXPECT_THAT(saves.read("bad", "r"), IsEmpty());
      saves.write("bad", "r", kEarly);
    }
    EXPECT_EQ(open().read("bad", "r"), kEarly);
    EXPECT_EQ(open().read("good", "r"), kLate);
    // The damaged bytes are kept unchanged, and the growing suffix shows that a later one does not
    // overwrite an earlier one.
    EXPECT_TRUE(readFile(file.string() + suffix) == bytes);
    // Empties the log as well, so that each case is held to one line of its own.
    EXPECT_THAT(std::exchange(log, {}), ElementsAre(HasSubstr(file.string())));
  }
}

TEST_F(DiskSavesTest, AFullDiskIsReportedOnceAndLaterWritesAreTriedAgain) {
  DiskSaves saves = open();
  saves.write("level", "r", kEarly);
  {
    const FullDisk full;
    for (int second = 0; second < 3; ++second) saves.write("level", "r", kLate);
  }
  // The open object answers with the newest record although the disk still has the old one, so a
  // full disk costs nothing while the game runs.
  EXPECT_EQ(saves.read("level", "r"), kLate);
  EXPECT_EQ(open().read("level", "r"), kEarly);

  saves.write("level", "r", kLate);
  EXPECT_EQ(open().read("level", "r"), kLate);
  EXPECT_THAT(log, ElementsAre(HasSubstr("level.sqlite")));
}

TEST_F(DiskSavesTest, AFolderThatCannotBeMadeIsReportedOnce) {
  // A plain file with the folder's name keeps the folder from being made.
  folder.write("saves", "a file is in the way");
  DiskSaves saves = open();
  EXPECT_THAT(saves.read("level", "r"), IsEmpty());
  saves.write("level", "r", kEarly);
  saves.write("level", "r", kLate);
  EXPECT_THAT(log, ElementsAre(HasSubstr("cannot be saved")));
}

}  // namespace
}  // namespace quillmoor
