#pragma once
// AdScreen: what the local ad network puts on the window — a canvas of its own, above every other
// canvas and kept across scene loads, holding the full-screen ad ("ad": the creative, its
// headline, an "Ad" label, the countdown and, once it ends, the "close" button) and the banner
// along the bottom edge ("banner"). In a headless run the close button is up from the start,
// counting down, so an input script can close the ad early ("click ad/close"). It also drives the network's clock from
// the frame loop.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sdk {

class LocalAdMediation;

class AdScreen : public engine::Behaviour {
  ENGINE_COMPONENT(AdScreen)

  static constexpr const char* kObjectName = "AdCanvas";
  /// Above the game's panels and notices.
  static constexpr int kSortingOrder = 1000;
  static constexpr float kBannerHeight = 160;
  static constexpr const char* kAdLabel = "Ad";

  /// Builds the canvas for `network`, kept across scene loads, and loads every picture of its
  /// inventory.
  static AdScreen* Create(LocalAdMediation* network);

  engine::Ref<engine::GameObject> fullScreen;
  engine::Ref<engine::Image> creative;
  engine::Ref<engine::Text> headline;
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Text> closeLabel;
  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::Image> bannerPicture;
  engine::Ref<engine::Text> bannerHeadline;

  /// The network goes before its screen: it lets go of it here.
  void Detach() { network_ = nullptr; }

  void Update() override;

 private:
  void Refresh();

  LocalAdMediation* network_ = nullptr;
  const void* shownAd_ = nullptr;
  const void* shownBanner_ = nullptr;
  int shownSeconds_ = -1;
};

}  // namespace sdk
