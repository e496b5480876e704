#pragma once

#include <functional>
#include <memory>
#include <string>

// The advertising service. Every event comes in a later turn than the request that caused it.
namespace quillmoor {

// What the ad network knows the app, and the two places for adverts in it, by.
struct AdvertIds {
  std::string publisher;
  std::string banner;
  std::string interstitial;
};

// A place for adverts. It reports nothing once its owner has let go of it.
class Advert {
 public:
  virtual ~Advert() = default;

  std::string adUnitId;
  std::function<void()> onLoaded = [] {};
  std::function<void(int code)> onError = [](int) {};

  // Each request is answered once, by onLoaded or onError.
  virtual void load() = 0;
  virtual void show() = 0;
};

// It stands at the bottom centre, in the size that suits the screen, as soon as it is both loaded and shown.
class Banner : public Advert {};

// It covers the screen until the player closes it. Showing uses up the advert that was loaded.
class Interstitial : public Advert {
 public:
  std::function<void()> onOpened = [] {};
  std::function<void()> onClosed = [] {};

  virtual bool isLoaded() const = 0;
};

class Adverts {
 public:
  virtual ~Adverts() = default;

  virtual bool isSupported() const = 0;
  virtual bool supportsNetwork() const = 0;
  virtual bool supportsInterstitials() const = 0;
  virtual std::string version() const = 0;

  virtual void initialise(const std::string& publisherId) = 0;
  virtual std::shared_ptr<Banner> createBanner() = 0;
  virtual std::shared_ptr<Interstitial> createInterstitial() = 0;
};

}  // namespace quillmoor
