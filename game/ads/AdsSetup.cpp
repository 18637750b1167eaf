/*
 * Wires the desktop ad services and the ads controller together for a run. The services go into
 * sdk::Services, the settings are copied onto a controller, and ShowWhenReady later polls that
 * controller through AdsController::Instance(). CreateController runs Configure itself while its
 * object is still inactive, so its caller need not configure again.
 */
#include "game/ads/AdsSetup.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdsController.h"
#include "sdk/Services.h"
#include "sdk/attribution/LocalAttribution.h"
#include "sdk/nativead/LocalNativeAdPlugin.h"

#include <utility>

namespace game {

void AdsSetup::InstallDesktopServices(const AdSettings& settings, sdk::AdNetworkScript script, bool headless) {
  const auto& data = engine::Application::persistentDataPath();
  // One inventory and one script feed both the mediation and the native plugin, so the two serve
  // the same house ads under the same script.
  sdk::AdInventory inventory = sdk::AdInventory::Load(settings.inventory);
  auto mediation = std::make_shared<sdk::LocalAdMediation>(inventory, script);
  // Set before the move below, which leaves `mediation` empty.
  mediation->autoClose = headless;
  sdk::Services::SetAds(std::move(mediation));
  sdk::Services::SetNativeAdPlugin(
      std::make_shared<sdk::LocalNativeAdPlugin>(inventory, data / sdk::LocalNativeAdPlugin::kIdFileName, script));
  sdk::Services::SetAttribution(std::make_shared<sdk::LocalAttribution>(data / sdk::LocalAttribution::kFileName));
}

void AdsSetup::Configure(AdsController& controller, const AdSettings& settings) {
  controller.appOpenIdAndroid = settings.appOpenId;
  controller.bannerIdAndroid = settings.bannerId;
  controller.interstitialIdAndroid = settings.interstitialId;
  controller.rewardedIdAndroid = settings.rewardedId;
  controller.nativeIdAndroid = settings.nativeId;
  controller.adjustAppTokenAndroid = settings.attributionAppToken;
  controller.isTestAds = settings.isTestAds;
  if (!sdk::ParseAttributionEnvironment(settings.attributionEnvironment, controller.adjustEnvironment))
    engine::Log::Errorf("Ads: unknown attribution environment {}", settings.attributionEnvironment);
  if (!sdk::ParseAttributionLogLevel(settings.attributionLogLevel, controller.adjustLogLevel))
    engine::Log::Errorf("Ads: unknown attribution log level {}", settings.attributionLogLevel);
}

AdsController* AdsSetup::CreateController(const AdSettings& settings) {
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  // Kept inactive until Configure has run, so the component does not become active with its unit
  // ids and attribution settings still unset.
  go->SetActive(false);
  auto* controller = go->AddComponent<AdsController>();
  controller->dontDestroyOnLoad = true;
  Configure(*controller, settings);
  go->SetActive(true);
  return controller;
}

// An exact, case-sensitive match: "banner" gives Banner, while "Banner" gives false and leaves
// `out` as it was.
bool AdsSetup::ParseFormat(std::string_view name, sdk::AdFormat& out) {
  constexpr std::pair<std::string_view, sdk::AdFormat> kNames[] = {{"app-open", sdk::AdFormat::AppOpen},
                                                                   {"interstitial", sdk::AdFormat::Interstitial},
                                                                   {"rewarded", sdk::AdFormat::Rewarded},
                                                                   {"banner", sdk::AdFormat::Banner}};
  for (const auto& [text, format] : kNames)
    if (name == text) {
      out = format;
      return true;
    }
  return false;
}

bool AdsSetup::ShowWhenReady(sdk::AdFormat format) {
  AdsController* ads = AdsController::Instance();
  // Until the controller exists and is initialised the answer is false, so a caller polling each
  // frame simply asks again.
  if (!ads || !ads->IsInitialized()) return false;
  switch (format) {
    case sdk::AdFormat::AppOpen:
      if (!ads->IsAppOpenReady()) return false;
      ads->ShowAppOpen();
      return true;
    case sdk::AdFormat::Interstitial:
      if (!ads->IsInterstitialReady()) return false;
      ads->ShowInterstitial();
      return true;
    case sdk::AdFormat::Rewarded:
      if (!ads->IsRewardedReady()) return false;
      ads->ShowRewarded();
      return true;
    // The banner is only reported on here, not asked for; the controller puts it up by itself.
    case sdk::AdFormat::Banner: return ads->IsBannerShown();
  }
  // Reached only by a format that has no case above.
  return false;
}

}  // namespace game
