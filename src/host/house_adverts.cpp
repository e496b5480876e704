/*
 * Answers advert requests from a module of ready-made pictures. Both kinds of advert pass request
 * a fill, and the requests wait in one list until the module has loaded or failed, or a short
 * timer ends. answerRequests then runs each living advert's fill and calls onLoaded, or calls
 * onError. A shown advert is a clip that display adds to the stage.
 */
#include "host/house_adverts.h"

#include "stage/loader.h"

namespace quillmoor {
namespace {

constexpr auto kModuleFile = "Adverts.qmod";
constexpr double kBannerHeight = 50;

struct AdvertsProgram : Program {
  explicit AdvertsProgram(Module& module) {
    module.require("Banner");
    module.require("Interstitial").child("close_btn", 1);
  }
};

}  // namespace

class HouseAdverts::HouseBanner : public Banner, public std::enable_shared_from_this<HouseBanner> {
 public:
  explicit HouseBanner(HouseAdverts& service) : service_(service) {}

  void load() override {
    // The bare `this` is enough, because answerRequests holds the advert while it runs the fill.
    service_.request(shared_from_this(), [this] {
      loaded_ = true;
      appear();
    });
  }

  void show() override {
    wanted_ = true;
    appear();
  }

 private:
  // The banner gets a strip of its own below the stage, so that it can cover no control.
  void appear() {
    // load and show may come in either order, and whichever is second makes the strip appear. The
    // clip test keeps a repeated call from adding another.
    if (!loaded_ || !wanted_ || clip_) return;
    clip_ = &service_.display("Banner");
    clip_->position = {0, kStageRect.bottom()};
    service_.stage_.view.height = kStageRect.height + kBannerHeight;
  }

  HouseAdverts& service_;
  bool loaded_ = false;
  bool wanted_ = false;
  Handle<Clip> clip_;
};

class HouseAdverts::HouseInterstitial : public Interstitial, public std::enable_shared_from_this<HouseInterstitial> {
 public:
  explicit HouseInterstitial(HouseAdverts& service) : service_(service) {}

  bool isLoaded() const override { return loaded_; }

  void load() override {
    service_.request(shared_from_this(), [this] { loaded_ = true; });
  }

  // Ignored while one is open: the shell answers each opening with a request, and would go on without end.
  void show() override {
    if (!loaded_ || clip_) return;
    // Each showing uses up one load.
    loaded_ = false;
    Clip& clip = service_.display("Interstitial");
    clip_ = &clip;
    // The advert is held weakly, so its owner may drop it while the clip is open; the button still
    // takes the clip off the stage.
    clip.child("close_btn").listen(Event::click, "close", [&clip, self = weak_from_this()] {
      clip.parent()->removeChild(clip);
      if (const auto advert = self.lock()) advert->onClosed();
    });
    clip.after(0ms, [self = weak_from_this()] {
      if (const auto advert = self.lock()) advert->onOpened();
    });
  }

 private:
  HouseAdverts& service_;
  bool loaded_ = false;
  Handle<Clip> clip_;
};

Programs HouseAdverts::programs() {
  return {{"adverts", [](Module& module) { return std::make_unique<AdvertsProgram>(module); }}};
}

std::shared_ptr<Banner> HouseAdverts::createBanner() { return std::make_shared<HouseBanner>(*this); }

std::shared_ptr<Interstitial> HouseAdverts::createInterstitial() { return std::make_shared<HouseInterstitial>(*this); }

void HouseAdverts::request(const std::shared_ptr<Advert>& advert, std::function<void()> fill) {
  requests_.push_back({advert, std::move(fill)});
  // The first request in the list starts the load or the timer, and later ones join it: three
  // requests in a row make one timer and three answers.
  if (requests_.size() > 1) return;  // it is answered with those that wait already
  if (pictures_) {
    stage_.display().after(1ms, [this] { answerRequests(); });
  } else {
    loadPictures();
  }
}

void HouseAdverts::loadPictures() {
  const auto complete = [this](Module& module) {
    pictures_ = &module;
    answerRequests();
  };
  // pictures_ stays null, so the waiting adverts get noAdvert and the next request tries the load
  // again.
  const auto failed = [this](const std::string& message) {
    stage_.platform().log("Cannot load the adverts " + message);
    answerRequests();
  };
  loadModule(stage_.display(), kModuleFile, {.complete = complete, .failed = failed});
}

void HouseAdverts::answerRequests() {
  // The list is emptied first, so that a request made from inside onLoaded or onError starts a new
  // round and does not alter the list being walked.
  for (const Request& request : std::exchange(requests_, {})) {
    const auto advert = request.advert.lock();
    if (!advert) continue;
    // Tested when answering, so an identifier that is set after the request but before the answer
    // still counts.
    if (!initialised_ || advert->adUnitId.empty()) {
      advert->onError(notSetUp);
    } else if (!pictures_) {
      advert->onError(noAdvert);
    } else {
      request.fill();
      advert->onLoaded();
    }
  }
}

Clip& HouseAdverts::display(std::string_view symbol) {
  // Needs pictures_, which is set by the time a fill has run; both adverts wait for their fill
  // before they come here.
  const auto clip = pictures_->make(symbol);
  stage_.display().addChild(clip);
  return *clip;
}

}  // namespace quillmoor
