/*
 * Disturbs play with random input, a sudden kill or a full disk, and then asks a Replayer to
 * finish the level, so that anything lost for good shows as a level that gets stuck. RandomPlayer
 * works directly on the stage of the Driver that the Replayer also steers, so both act on the same
 * game. After each disturbance the game is first settled and brought to the first room, then the
 * inventory is examined, and last the walkthrough is played out. The remaining tests compare the
 * flags in memory with those a second driver finds on disk, and look for leftovers after a level
 * is quit.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "drive/node_view.h"
#include "drive/targets.h"
#include "scenes/scene_object.h"
#include "support/folders.h"
#include "support/replayer.h"

// Whatever the player or the machine does, each level can still be finished. docs/testing.md tells how to run these
// for longer.
namespace quillmoor {
namespace {

// Taps, drags, leaves the display, pauses, quits and continues, with no regard for what is under way, and often walks
// off in the middle of a flight, a swap or a reveal.
class RandomPlayer {
 public:
  // Driver and replayer are held by reference and must outlive the player.
  RandomPlayer(Driver& driver, Replayer& replayer, unsigned seed)
      : driver_(driver), stage_(driver.app().stage()), replayer_(replayer), random_(seed) {}

  // Gives 0 to limit - 1; a limit of zero would divide by zero, so callers test for empty lists
  // first.
  std::size_t below(std::size_t limit) { return random_() % limit; }

  // Out of 100 rolls, 48 are taps, 14 drag from an item, 4 drag between arbitrary points, 3 lose
  // the release, 1 quits and 30 let time pass. A roll of 65, for example, fails the tests for 48
  // and 62 and drags from anywhere to anywhere. While something moves, one call in three walks off
  // before any roll is made.
  void act() {
    if (inMotion() && below(3) == 0) return walkOff();
    const std::size_t roll = below(100);
    if (roll < 48) return pressAndRelease(aim(), std::nullopt);
    if (roll < 62) return pressAndRelease(aimAtItem(), aim());
    if (roll < 66) return pressAndRelease(anywhere(), anywhere());
    if (roll < 69) return loseRelease();
    if (roll < 70) return quitAndContinue();
    // Mostly for less than a flight, a swap or a reveal takes.
    stage_.advance(std::chrono::milliseconds(below(roll < 95 ? 300 : 2000)));
  }

 private:
  // pressAndRelease ignores presses that begin in this corner, so a random tap there does not
  // leave the level without the return that quitAndContinue makes.
  static constexpr Rect kHomeButton{0, 0, 64, 64};

  // Gives x from -20 to 819 and y from -20 to 499, so negative coordinates come up too.
  Point anywhere() { return {static_cast<double>(below(840)) - 20, static_cast<double>(below(520)) - 20}; }

  // A hidden node or a miniature cuts off its whole subtree, while a node without hand cursor is
  // only passed through to its children. The box is clipped to the stage before its centre is
  // taken, so that the point lies on the part in view.
  static void collect(const Node& node, std::vector<Point>& points) {
    if (!node.visible || node.isMiniature()) return;
    const Rect box = node.handCursor ? node.stageBounds().intersected(kStageRect) : Rect{};
    if (!box.empty()) points.push_back(box.centre());
    for (const auto& child : NodeView(node).children()) collect(*child, points);
  }

  // With nothing to aim at it falls back to any point, which also keeps below() from a limit of
  // zero.
  Point aimWithin(const Node& node) {
    std::vector<Point> points;
    collect(node, points);
    return points.empty() ? anywhere() : points[below(points.size())];
  }

  // While the pause screen's button exists, one aim in three goes to it, so that play does not
  // stay paused for most of a burst.
  Point aim() {
    const Node* resume = findNode(stage_.display(), "pauseMc.MC");
    if (resume && below(3) == 0) return resume->stageBounds().centre();
    return below(8) == 0 ? anywhere() : aimWithin(*sceneClipOf(stage_));
  }

  Point aimAtItem() {
    const Clip& level = *sceneClipOf(stage_);
    return aimWithin(level.child(level.findChild("board") ? "board" : "mcContent"));
  }

  // Without a second point this is a tap, released where it was pressed. One press in four is held
  // for up to 599 ms, so that timed events can fall between press and release.
  void pressAndRelease(Point from, std::optional<Point> to) {
    if (kHomeButton.contains(from)) return;
    stage_.pointer().down(from);
    if (to) stage_.pointer().move(*to);
    if (below(4) == 0) stage_.advance(std::chrono::milliseconds(below(600)));
    stage_.pointer().up(to.value_or(from));
    if (below(2) == 0) stage_.pointer().lift();
  }

  // The pointer leaves while still pressed and no up follows, so a drag begun here has to end
  // without its release.
  void loseRelease() {
    stage_.pointer().down(below(2) == 0 ? aimAtItem() : aim());
    stage_.pointer().move(anywhere());
    stage_.pointer().leave();
  }

  bool inMotion() { return stage_.scheduler().isTweening() || isRevealing(*sceneClipOf(stage_)); }

  // Searches the visible clips depth first; one playing RevealClip at any depth is enough.
  // Children that are not clips fail the cast and are skipped.
  static bool isRevealing(const Clip& clip) {
    if (!clip.visible) return false;
    if (clip.isPlaying() && dynamic_cast<const RevealClip*>(&clip)) return true;
    return std::ranges::any_of(clip.children(), [](const auto& child) {
      const auto* inner = dynamic_cast<const Clip*>(child.get());
      return inner && isRevealing(*inner);
    });
  }

  void walkOff() {
    const auto ways = replayer_.waysOut();
    if (!ways.empty()) driver_.run("tap " + ways[below(ways.size())]);
  }

  // Enters the level again only if the home button could be tapped; otherwise play goes on where
  // it was.
  void quitAndContinue() {
    const bool keepsASave = sceneClipOf(stage_)->name() == "gameMc";
    if (keepsASave && driver_.run("tap homeBtn")["ok"]) replayer_.enterLevel();
  }

  Driver& driver_;
  Stage& stage_;
  Replayer& replayer_;
  std::mt19937 random_;
};

// Looks at the inventory in the first room: no item is there twice, and none that had gone has come back. One that has
// been lost shows when the level cannot be finished.
class Stocktaking {
 public:
  // Both sets still describe earlier checks while the loop runs, so an item seen for the first
  // time passes. If three checks find {3, 5}, {5} and {3, 5}, the third reports item 3: it is in
  // everHeld_ but no longer in held_. Items are told apart by their slot's frame in mcContainer,
  // or by name on a board.
  void check(Stage& stage) {
    const Node* column = findNode(stage.display(), "mcContainer");
    std::set<std::string> held;
    for (const auto& slot : NodeView(column ? *column : *findNode(stage.display(), "board")).children()) {
      if (!slot->visible || slot->name().empty()) continue;
      const std::string item = column ? std::to_string(NodeView(*slot).frame()) : slot->name();
      EXPECT_TRUE(held.insert(item).second) << "item " << item << " is held twice";
      EXPECT_TRUE(held_.contains(item) || !everHeld_.contains(item)) << "item " << item << " has come back";
    }
    everHeld_.insert(held.begin(), held.end());
    held_ = held;
  }

 private:
  std::set<std::string> held_;
  std::set<std::string> everHeld_;
};

// Runs the driver on a script in another process, and kills it a random moment after its n-th answer.
void playAndKill(const std::filesystem::path& script, const std::filesystem::path& saves, std::mt19937& random) {
  std::ifstream text(script);
  unsigned commands = 0;
  // The count bounds the random number of lines to wait for, so the script must hold at least one
  // command.
  for (std::string line; std::getline(text, line);) commands += Words(line).isCommand();
  // The shell prints its own process id and exec then puts the driver in its place under the same
  // id, so the signal below reaches the driver itself and not a shell around it.
  const std::string command = fmt::format("echo $$; exec '{}' --saves '{}' '{}'",
                                          (kBuildFolder / "quillmoor-drive").string(), saves.string(), script.string());
  // pclose waits for the child when this function returns, so the killed process is gone before
  // the caller opens the same saves folder.
  const std::unique_ptr<FILE, int (*)(FILE*)> answers(popen(command.c_str(), "r"), pclose);
  pid_t process = 0;
  // Reading stops before the newline after the id, so the loop below counts that newline first:
  // with left at 3 it ends after two further lines.
  ASSERT_EQ(std::fscanf(answers.get(), "%d", &process), 1);
  for (auto left = random() % commands; left > 0;) {
    const int character = std::fgetc(answers.get());
    // The output has ended before the chosen moment, so there is no running play left to
    // interrupt.
    if (character == EOF) return;
    if (character == '\n') --left;
  }
  usleep(random() % 500);
  kill(process, SIGKILL);
}

class DeadEnds : public testing::TestWithParam<std::string> {
 protected:
  // A self-contained level keeps an item on the pointer until a release reaches it.
  static void settle(Driver& driver, Replayer& replayer) {
    // The first wait lets whatever is under way run out before the release, and the second does
    // the same for what the release sets going.
    for (const char* command : {"wait 6000", "up 350,20", "wait 6000"}) driver.run(command);
    replayer.goToFirstRoom();
    driver.run("wait 6000");
  }

  static void finish(Driver& driver, Replayer& replayer) {
    replayer.play(replayer.length());
    driver.run("wait 6000");
    EXPECT_TRUE(replayer.isOver()) << "stuck in " << replayer.scene() << " with " << driver.run("state")["flags"];
  }
};

TEST_P(DeadEnds, NoneAfterRandomPlay) {
  constexpr std::size_t kBursts = 4;
  constexpr int kEventsOfABurst = 150;
  const int first = repetitions("QUILLMOOR_FIRST_SEED", 1);
  int events = 0;
  for (int seed = first; seed < first + repetitions("QUILLMOOR_SEEDS", 2) && !HasFailure(); ++seed) {
    // Replayer and RandomPlayer both start from this number, so a failure's trace tells which seed
    // to run again.
    SCOPED_TRACE(fmt::format("seed {}", seed));
    Driver driver({.publish = kPublishFolder});
    Replayer replayer(driver, GetParam(), static_cast<unsigned>(seed));
    RandomPlayer player(driver, replayer, static_cast<unsigned>(seed));
    // Kept for all bursts of a seed, because an item's return shows only against what earlier
    // bursts held.
    Stocktaking stock;
    replayer.startApp();
    // Each burst breaks into the walkthrough further on than the one before.
    for (std::size_t burst = 0; burst < kBursts && !replayer.isOver(); ++burst) {
      // With a length of 40, the first burst starts from 0 to 9, the second from 10 to 19 and the
      // last from 30 to 39.
      replayer.play((burst * replayer.length() + player.below(replayer.length())) / kBursts);
      for (int left = kEventsOfABurst; left > 0 && !replayer.isOver(); --left, ++events) {
        // Must come before act(), which dereferences the level's clip without a test.
        ASSERT_NE(replayer.scene(), "") << "the level has gone: " << driver.run("state")["log"];
        player.act();
      }
      settle(driver, replayer);
      if (!replayer.isOver()) stock.check(driver.app().stage());
    }
    finish(driver, replayer);
  }
  RecordProperty("events", events);
}

TEST_P(DeadEnds, NoneAfterTheProcessIsKilled) {
  const int first = repetitions("QUILLMOOR_FIRST_SEED", 1);
  for (int seed = first; seed < first + repetitions("QUILLMOOR_KILLS", 1) && !HasFailure(); ++seed) {
    SCOPED_TRACE(fmt::format("kill {}", seed));
    std::mt19937 random(static_cast<unsigned>(seed));
    const TemporaryFolder saves;
    playAndKill(walkthroughOf(GetParam()), saves.path(), random);

    Driver driver({.publish = kPublishFolder, .saves = saves.path()});
    Replayer replayer(driver, GetParam(), static_cast<unsigned>(seed));
    replayer.startApp();
    // A kill in the middle of a write must not leave a save that the next start reports as
    // damaged.
    EXPECT_EQ(driver.run("state")["log"].dump().find("damaged"), std::string::npos);
    settle(driver, replayer);
    // A new Stocktaking has no past to compare with, so here it can find only items held twice.
    if (!replayer.isOver()) Stocktaking().check(driver.app().stage());
    finish(driver, replayer);
  }
}

INSTANTIATE_TEST_SUITE_P(Level, DeadEnds, testing::ValuesIn(walkthroughLevels()),
                         [](const auto& each) { return each.param; });

TEST(FailingStore, PlayGoesOnAndTheLastGoodSaveStands) {
  const TemporaryFolder saves;
  const DriverOptions options{.publish = kPublishFolder, .saves = saves.path()};
  // Starts a second driver on the same folder while the first still runs, so it reports what has
  // reached the disk and not what the first holds in memory.
  const auto flagsOnContinue = [&] {
    Driver next(options);
    Replayer(next, "36", 1).startApp();
    return next.run("state")["flags"];
  };
  Driver driver(options);
  Replayer replayer(driver, "36", 1);
  const auto playUpTo = [&](std::size_t quarters) {
    replayer.goToFirstRoom();
    replayer.play(replayer.length() * quarters / 4);
    driver.run("wait 6000");
    return driver.run("state")["flags"];
  };
  replayer.startApp();

  const auto early = playUpTo(1);
  std::optional<FullDisk> full(std::in_place);
  const auto later = playUpTo(2);
  full.reset();
  // If both stages had the same flags, the comparisons below could not tell which save was read.
  ASSERT_NE(later, early);
  EXPECT_EQ(flagsOnContinue(), early);
  // Nothing is played here: once the disk takes writes again, a second of waiting must be enough
  // for the held-back state to be saved.
  driver.run("wait 1000");
  EXPECT_EQ(flagsOnContinue(), later);

  full.emplace();
  playUpTo(4);
  full.reset();
  EXPECT_TRUE(replayer.isOver());
  // The game was won in memory while the disk was full, yet the save from halfway must still be
  // readable.
  EXPECT_EQ(flagsOnContinue(), later);
}

// The sanitizers find what it leaks.
TEST(LoadingAndQuitting, LeavesNothingRunning) {
  Driver driver({.publish = kPublishFolder});
  Stage& stage = driver.app().stage();
  for (const char* command : {"wait 2500", "tap continue_btn", "wait 1000"}) driver.run(command);
  // Counted before any level is entered, as the number each quit has to come back to.
  const std::size_t modules = stage.modules().size();
  const auto levels = walkthroughLevels();
  for (int round = 0; round < repetitions("QUILLMOOR_LOADS", 16); ++round) {
    Replayer replayer(driver, levels[static_cast<std::size_t>(round) % levels.size()], 1);
    replayer.enterLevel();
    replayer.goToFirstRoom();
    // The round number sets how far to play, so levels are left at differing depths.
    replayer.play(static_cast<std::size_t>(round));
    // Sound must be running before the quit, or the silence checked afterwards would prove
    // nothing.
    ASSERT_FALSE(driver.audio().isSilent());
    for (const char* command : {"tap homeBtn", "wait 200"}) ASSERT_TRUE(driver.run(command)["ok"]);
    EXPECT_EQ(stage.modules().size(), modules);
    EXPECT_TRUE(driver.audio().isSilent());
    EXPECT_FALSE(stage.scheduler().nextDue());
  }
}

}  // namespace
}  // namespace quillmoor
