#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stage/adverts.h"
#include "stage/stage.h"

namespace quillmoor {

// Stands in for the ad network with the game's own adverts. Their module is loaded by the first request.
class HouseAdverts : public Adverts {
 public:
  enum ErrorCode { notSetUp = 1, noAdvert = 2 };

  // Without a publisher identifier the service is unsupported.
  HouseAdverts(Stage& stage, const AdvertIds& ids) : stage_(stage), supported_(!ids.publisher.empty()) {}

  // The program of the adverts' module.
  static Programs programs();

  bool isSupported() const override { return supported_; }
  bool supportsNetwork() const override { return supported_; }
  bool supportsInterstitials() const override { return supported_; }
  std::string version() const override { return "house 1.0"; }

  void initialise(const std::string& publisherId) override { initialised_ = !publisherId.empty(); }
  std::shared_ptr<Banner> createBanner() override;
  std::shared_ptr<Interstitial> createInterstitial() override;

 private:
  class HouseBanner;
  class HouseInterstitial;

  struct Request {
    std::weak_ptr<Advert> advert;
    std::function<void()> fill;  // runs only while the advert lives
  };

  void request(const std::shared_ptr<Advert>& advert, std::function<void()> fill);
  void loadPictures();
  void answerRequests();
  Clip& display(std::string_view symbol);

  Stage& stage_;
  const bool supported_;
  bool initialised_ = false;
  Module* pictures_ = nullptr;
  std::vector<Request> requests_;
};

}  // namespace quillmoor
