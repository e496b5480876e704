#include <gtest/gtest.h>

#include <fstream>

#include "drive/driver.h"
#include "support/folders.h"
#include "support/replayer.h"

namespace quillmoor {
namespace {

// Rules as a player meets them in the built game: each case plays a level's walkthrough up to one of its lines, and
// from there goes on by lines of its own, every one of which must hold.
struct Branch {
  std::string name;
  std::string level;
  std::string at;  // the walkthrough's first line that is left out
  std::vector<std::string> lines;
};

const Branch kBranches[] = {
    {"ASolvedLockIsShownAgainWithItsDialsAsPlaced",
     "37",
     "tap Symbol8copy4_135.mc",
     {"tap Symbol8copy4_135.mc", "wait 800", "tap downbtn", "tap zoom43", "expect frame Symbol8copy4_135 11",
      "expect frame Symbol8copy4_135.s1 1", "tap downbtn", "tap homeBtn", "wait 100", "tap 610,160", "wait 300",
      "tap continuebtn", "wait 300", "tap zoom43", "expect frame Symbol8copy4_135.s1 1"}},
    {"ASolvedLockOfALevelWithoutControllerToo",
     "34",
     "tap Symbol26_76.cbox",
     {"tap Symbol26_76.cbox", "tap down", "tap btn5", "expect label Symbol26_76 end", "expect frame Symbol26_76.c1 1"}},
    {"AnOpenLockWithoutControllerPlaysAgainOnATapAtItsAnswerAndGivesOnce",
     "40",
     "tap Symbol35copy_119.g2",
     {"tap Symbol35copy_119.c1", "expect frame Symbol35copy_119 2", "wait 300", "expect label Symbol35copy_119 end",
      "tap Symbol35copy_119.g2", "expect shown board.g2", "tap Symbol35copy_119.c1", "wait 300",
      "expect label Symbol35copy_119 end", "expect gone Symbol35copy_119.g2"}},
    {"ThePageOpensOnFromWhereItsFirstStepEnded",
     "40",
     "tap page.p1",
     {"tap page.p1", "expect frame page 6", "wait 42", "expect frame page 7", "wait 500", "expect label page end1"}},
};

void PrintTo(const Branch& branch, std::ostream* out) { *out << branch.name; }

class Branches : public testing::TestWithParam<Branch> {};

TEST_P(Branches, HoldEveryLine) {
  const Branch& branch = GetParam();
  Driver driver({.publish = kPublishFolder});
  std::ifstream script(walkthroughOf(branch.level));
  bool reached = false;
  for (std::string line; !reached && std::getline(script, line);) {
    reached = line == branch.at;
    if (!reached && Words(line).isCommand()) {
      ASSERT_TRUE(driver.run(line)["ok"]) << line;
    }
  }
  ASSERT_TRUE(reached) << branch.at;
  for (const std::string& line : branch.lines) {
    const Driver::Answer answer = driver.run(line);
    EXPECT_TRUE(answer["ok"]) << line << ": " << answer.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Level, Branches, testing::ValuesIn(kBranches),
                         [](const auto& each) { return each.param.name; });

}  // namespace
}  // namespace quillmoor
