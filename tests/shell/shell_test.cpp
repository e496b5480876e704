/*
 * Runs the shell with its menu and adverts, and judges it by its log, by what is on display and by
 * the calls an advert service receives. A recording service stands in where a test must raise the
 * advert events itself; elsewhere the house adverts answer. The last test swaps the small modules
 * for the built ones and walks through them by tapping.
 */
#include "host/module_file.h"
#include "shell_fixture.h"
#include "support/folders.h"
#include "support/library_builder.h"

namespace quillmoor {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

const AdvertIds kIds{"publisher", "banner", "poster"};

// A service that notes the calls, and leaves the events to the test.
struct RecordingAdverts : Adverts {
  // Adds the noting to either kind of advert. The base class depends on the template parameter, so
  // adUnitId is found only through this->.
  template <class Kind>
  struct Recorded : Kind {
    explicit Recorded(std::vector<std::string>& calls) : calls(calls) {}
    void load() override { calls.push_back("load " + this->adUnitId); }
    void show() override { calls.push_back("show " + this->adUnitId); }
    // Refers to the service's own list, so that the calls of all its adverts stand in one order.
    std::vector<std::string>& calls;
  };

  struct RecordedInterstitial : Recorded<Interstitial> {
    using Recorded::Recorded;
    bool isLoaded() const override { return true; }
  };

  bool isSupported() const override { return true; }
  bool supportsNetwork() const override { return true; }
  bool supportsInterstitials() const override { return hasInterstitials; }
  std::string version() const override { return "7"; }
  void initialise(const std::string& publisherId) override {
    // Thrown before anything is noted, so a broken service leaves no "initialise" line.
    if (broken) throw std::runtime_error("out of order");
    calls.push_back("initialise " + publisherId);
  }
  std::shared_ptr<Banner> createBanner() override { return std::make_shared<Recorded<Banner>>(calls); }
  std::shared_ptr<Interstitial> createInterstitial() override { return interstitial; }

  bool hasInterstitials = true;
  bool broken = false;
  std::vector<std::string> calls;
  // One object for the whole test, so that the test can raise events on the very interstitial the
  // shell holds. It is declared after calls, which it refers to.
  std::shared_ptr<Interstitial> interstitial = std::make_shared<RecordedInterstitial>(calls);
};

TEST(Shell, WithoutIdentifiersShowsTheMenuAndNoAdverts) {
  ShellRig rig;
  rig.start();
  EXPECT_THAT(rig.host.log, ElementsAre("Adverts Supported:       false", "Adverts Version:         house 1.0",
                                        "Shell Complete: Menu", "loader completed"));
  // Without identifiers the advert module is not even opened.
  EXPECT_THAT(rig.host.files.opened, ElementsAre("Corvane.qmod", "Product.xml"));
  EXPECT_EQ(rig.clip("Menu").parent()->name(), "Cont");
  EXPECT_EQ(rig.stage.view, kStageRect);
}

TEST(Shell, RequestsAnInterstitialAtEachOpeningAndKeepsOneReloadTimer) {
  RecordingAdverts service;
  ShellRig rig(kIds, &service);
  // The service raises no events of its own, so even an hour brings nothing but the first
  // requests. Taking the calls with exchange empties the list for the next check.
  rig.start(1h);
  EXPECT_THAT(std::exchange(service.calls, {}),
              ElementsAre("initialise publisher", "load banner", "show banner", "load banner", "load poster"));

  // Loading leads to the showing, and each of the two openings to a request. One millisecond
  // before the ten minutes are over there is nothing more.
  service.interstitial->onLoaded();
  service.interstitial->onOpened();
  service.interstitial->onOpened();
  service.interstitial->onClosed();
  rig.stage.advance(599'999ms);
  EXPECT_THAT(std::exchange(service.calls, {}), ElementsAre("show poster", "load poster", "load poster"));
  // Together the two waits make 1,200,000 ms, or two periods of ten minutes, hence two requests. A
  // second timer from the second opening would have made four.
  rig.stage.advance(600'001ms);
  EXPECT_THAT(service.calls, ElementsAre("load poster", "load poster"));
}

TEST(Shell, GoesOnAfterAnErrorInTheBannersSetUp) {
  for (const bool hasInterstitials : {true, false}) {
    RecordingAdverts service;
    service.broken = true;
    service.hasInterstitials = hasInterstitials;
    ShellRig rig(kIds, &service);
    rig.start();
    EXPECT_THAT(rig.linesWith("out of order"), SizeIs(1));
    // A count of 1 or 0 makes a list with one request or none: the interstitial is still asked for
    // after the banner's failure, if the service supports it.
    EXPECT_EQ(service.calls, std::vector<std::string>(hasInterstitials ? 1 : 0, "load poster"));
    EXPECT_TRUE(rig.find("Menu"));
  }
}

TEST(Shell, ReportsAMenuThatIsMissingOrDoesNotFit) {
  ShellRig missing;
  missing.host.files.remove("Corvane.qmod");
  missing.start();
  // "Shell Complete: Menu" would match as well, so this also shows that no success was reported.
  EXPECT_THAT(missing.linesWith("Shell"), ElementsAre("Shell Error: \"Corvane.qmod\": No such file or directory"));

  ShellRig unfit;
  Library menu = menuModule();
  // Takes away homeBtn, the last placement in menuModule(). It belongs to frame 17 alone, so the
  // misfit must be found before the menu ever gets there.
  menu.symbols[menu.root].placements.pop_back();
  unfit.host.files.addModule("Corvane.qmod", menu);
  unfit.start();
  EXPECT_THAT(unfit.linesWith("Shell"),
              ElementsAre("Shell Error: \"Corvane.qmod\": Menu has no child 'homeBtn' on frame 17"));
  EXPECT_FALSE(unfit.find("Menu"));
}

TEST(HouseAdverts, StandTheBannerBelowTheStageAndOpenOneInterstitialEveryTenMinutes) {
  ShellRig rig(kIds);
  rig.start();
  EXPECT_THAT(rig.linesWith("Ad Received"), SizeIs(2));
  EXPECT_EQ(rig.clip("Banner").stageBounds(), (Rect{0, 480, 800, 50}));
  // The view grows by the banner's height, 480 + 50 = 530, so the banner covers nothing of the
  // stage.
  EXPECT_EQ(rig.stage.view, (Rect{0, 0, 800, 530}));
  EXPECT_THAT(rig.stage.display().children(), SizeIs(3));

  tap(rig.clip("continue_btn"));
  EXPECT_EQ(rig.clip("Menu").currentLabel(), "start") << "the interstitial covers the menu";
  tap(rig.clip("close_btn"));
  // The next interstitial is due between 590 s and 600 s after the first was closed.
  rig.stage.advance(590s);
  EXPECT_FALSE(rig.find("Interstitial"));
  rig.stage.advance(10s);
  EXPECT_TRUE(rig.find("Interstitial"));
}

TEST(HouseAdverts, AnswerWithErrorsIfTheyLackTheirModuleOrAnIdentifier) {
  ShellRig noModule(kIds);
  noModule.host.files.remove("Adverts.qmod");
  noModule.start(1h);
  EXPECT_THAT(noModule.linesWith("Adverts.qmod"), SizeIs(1));
  // The search heeds case, so "ERROR" and "Error" pick out different lines. After a whole hour
  // there are still no more of them: an interstitial that never opened is not requested again.
  EXPECT_THAT(noModule.linesWith("ERROR"), ElementsAre("ERROR: 2", "ERROR: 2"));
  EXPECT_THAT(noModule.linesWith("Error"), ElementsAre("Error2"));
  EXPECT_EQ(noModule.stage.view, kStageRect);

  ShellRig bannerOnly({"publisher", "banner", ""});
  bannerOnly.start();
  EXPECT_THAT(bannerOnly.linesWith("Error"), ElementsAre("Error1"));
  EXPECT_TRUE(bannerOnly.find("Banner"));
  EXPECT_FALSE(bannerOnly.find("Interstitial"));
}

TEST(Shell, TheBuiltModulesLeadToALevelAndBackByControlsThatFitAFinger) {
  ShellRig rig(kIds);
  for (const auto* file : {"Corvane.qmod", "Adverts.qmod"}) rig.host.files.add(file, readFile(kPublishFolder / file));
  // Nine entries make a second page, without which left_btn would take no input.
  rig.listLevels(9);
  rig.host.files.addModule("1.qmod", LibraryBuilder().box("Level", 800, 480).build());
  // Shown directly, because rig.start() would use the small shell module.
  show(rig.stage, readModuleFile(readFile(kPublishFolder / "Shell.qmod")));
  rig.stage.advance(3s);

  // A control and the page expected after it. close_btn has to come first, as the interstitial
  // covers the menu.
  const std::pair<const char*, const char*> steps[] = {
      {"close_btn", "start"}, {"continue_btn", "menu"}, {"left_btn", "menu"}, {"right_btn", "menu"},
      {"Btn", "game"},        {"homeBtn", "menu"},      {"home_btn", "start"}};
  for (const auto& [name, page] : steps) {
    const Rect bounds = rig.clip(name).stageBounds();
    EXPECT_GE(std::min(bounds.width, bounds.height), 48) << name;
    tap(rig.clip(name));
    // Longer than a slide of the icons, during which most controls are ignored.
    rig.stage.advance(1s);
    ASSERT_EQ(rig.clip("Menu").currentLabel(), page) << name;
  }
  // An empty optional compares as less than any value, so this also fails if no reload is pending
  // at all.
  EXPECT_GT(rig.stage.idleFor(), 1min) << "only the interstitial's reload is pending";
}

}  // namespace
}  // namespace quillmoor
