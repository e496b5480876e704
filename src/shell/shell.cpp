/*
 * Starts the app from one frame action of the root clip: the banner, then the interstitial, then
 * the menu module, whose root goes into the child `Cont`. shellPrograms pairs program names with
 * factories; the one for "shell" makes a ShellProgram, which states what the module must hold and
 * binds Shell to its symbol. Afterwards control comes back through callbacks: the adverts' events,
 * the reload timer and the outcome of the menu's load.
 */
#include "shell/shell.h"

#include <fmt/core.h>

#include "shell/menu.h"
#include "stage/loader.h"

namespace quillmoor {
namespace {

constexpr auto kMenuFile = "Corvane.qmod";
constexpr Time kInterstitialInterval = 600'000ms;

// The app's entry: it sets up the adverts, loads the menu, and from then on only answers the adverts' events.
class Shell : public Clip {
 public:
  Shell(const Origin& origin, Adverts& adverts, const AdvertIds& ids) : Clip(origin), adverts_(adverts), ids_(ids) {}

 private:
  void onFrame(int) override {
    stop();
    try {
      // A throw while the banner is set up is only traced, so the interstitial and the menu still
      // get their turn.
      setUpBanner();
    } catch (const std::exception& error) {
      trace(error.what());
    }
    if (adverts_.supportsInterstitials()) setUpInterstitial();
    ShellMain_fun();
  }

  void setUpBanner() {
    trace(fmt::format("Adverts Supported:       {}", adverts_.isSupported()));
    trace("Adverts Version:         " + adverts_.version());
    if (!adverts_.isSupported() || !adverts_.supportsNetwork()) return;
    adverts_.initialise(ids_.publisher);
    banner_ = adverts_.createBanner();
    banner_->adUnitId = ids_.banner;
    banner_->onLoaded = [this] { adverts_receivedAdHandler(); };
    banner_->onError = [this](int code) { adverts_errorHandler(code); };
    banner_->load();
    banner_->show();
    banner_->load();
  }

  void setUpInterstitial() {
    interstitial_ = adverts_.createInterstitial();
    interstitial_->adUnitId = ids_.interstitial;
    interstitial_->onLoaded = [this] { loadedHandler(); };
    interstitial_->onError = [this](int code) { errorHandler(code); };
    interstitial_->load();
    // Attached after load() and still in time, since events come in a later turn than their
    // request.
    interstitial_->onOpened = [this] { openedHandler(); };
  }

  // The banner's events.
  void adverts_receivedAdHandler() { trace("Ad Received"); }
  void adverts_errorHandler(int code) { trace(fmt::format("ERROR: {}", code)); }

  // The interstitial's events. Its closing calls for nothing.
  void loadedHandler() {
    if (interstitial_->isLoaded()) interstitial_->show();
  }
  void errorHandler(int code) { trace(fmt::format("Error{}", code)); }
  void openedHandler() {
    interstitial_->load();
    // reloadTimer_ keeps the id from the first opening, so that later openings don't stack up
    // further intervals.
    if (!reloadTimer_) reloadTimer_ = every(kInterstitialInterval, [this] { interstitial_->load(); });
  }

  // Loads the menu into the container `Cont`.
  void ShellMain_fun() {
    const auto complete = [this](Module& menu) {
      child("Cont").addChild(menu.root());
      trace("Shell Complete: " + menu.root()->symbol().name);
    };
    const auto failed = [this](const std::string& message) { trace("Shell Error: " + message); };
    loadModule(*this, kMenuFile, {.complete = complete, .failed = failed});
  }

  Adverts& adverts_;
  const AdvertIds& ids_;
  std::shared_ptr<Banner> banner_;
  std::shared_ptr<Interstitial> interstitial_;
  TimerId reloadTimer_ = 0;
};

class ShellProgram : public Program {
 public:
  ShellProgram(Module& module, Adverts& adverts, AdvertIds ids) : ids_(std::move(ids)) {
    module.requireRoot().isSymbol("Shell");
    // Asking for `Cont` here makes a module without it fail to load, so ShellMain_fun can count on
    // finding it.
    module.bind<Shell>("Shell", adverts, ids_).frames(1).child("Cont", 1);
  }

 private:
  const AdvertIds ids_;
};

}  // namespace

Programs shellPrograms(Adverts& adverts, const AdvertIds& ids) {
  // The factory holds its own copy of `ids`, but only a reference to `adverts`, which must outlive
  // it.
  return {
      {"shell", [&adverts, ids](Module& module) { return std::make_unique<ShellProgram>(module, adverts, ids); }},
      {"menu", makeMenuProgram},
  };
}

}  // namespace quillmoor
