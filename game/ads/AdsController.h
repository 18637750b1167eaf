#pragma once
// AdsController: the one place through which the game loads and shows ads. It drives the
// ad-mediation service for app-open, interstitial, rewarded and banner ads and the native-ad
// plugin for native ads; paces full-screen ads with the two remote gaps; retries failed loads a
// bounded number of times with growing waits; reloads everything when the active scene changes;
// shows an app-open ad when the game comes back from the background; honours the no-ads flag;
// and reports every paid impression to attribution and analytics. Callers ask for an ad and get
// one yes/no answer through their callback. The class is split over AdsController.cpp (start-up,
// set-up, loading, showing), AdsControllerNative.cpp (native ads) and AdsDebugOverlay.cpp (the overlay of test
// devices).
//
// Every operation and every service event runs on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FlatJsonObject.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/Messages.h"
#include "game/ads/NativeAdData.h"
#include "game/data/Singleton.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/nativead/NativeAdPlugin.h"

namespace game {

// Declared only: the pacing is read from the remote values in the .cpp, so the header needs no
// JSON reader.
struct AdConfigParam;
class NativeAdItem;

class AdsController : public Singleton<AdsController>, public engine::MessageReceiver {
  ENGINE_COMPONENT(AdsController)

  using AdCallback = std::function<void(bool)>;

  // Placeholder units of test ads.
  static constexpr const char* kTestAppOpenUnit = "TEST_APP_OPEN_ANDROID";
  static constexpr const char* kTestBannerUnit = "TEST_BANNER_ANDROID";
  static constexpr const char* kTestInterstitialUnit = "TEST_INTERSTITIAL_ANDROID";
  /// What the native-ad plugin's showNativeAd gets as its layout.
  static constexpr const char* kNativeLayout = "w25";
  static constexpr const char* kRevenueSource = "applovin_max_sdk";
  static constexpr const char* kAdPlatform = "AppLovin";
  static constexpr const char* kCurrency = "USD";
  static constexpr const char* kAdImpressionEvent = "ad_impression";
  static constexpr const char* kAdConfigKey = "AdConfigParam";
  static constexpr const char* kTestDevicesKey = "TestDevices";
  static constexpr const char* kPluginMissing = "nativeAdPlugin is still null after initialization!";

  static constexpr int32_t maxAppOpenAttempt = 5;
  static constexpr int32_t maxInterstitialAttempt = 5;
  static constexpr int32_t maxRewardedAttempt = 5;
  static constexpr int32_t maxNativeToLoad = 2;
  static constexpr float appOpenWaitTime = 5;
  static constexpr float interstitialWaitTime = 5;
  static constexpr float rewardedWaitTime = 5;
  static constexpr float nativeWaitTime = 5;
  /// The longest wait between native loads.
  static constexpr float kMaxNativeWait = 30;

  // Settings, given on the scene object.
  std::string appOpenIdAndroid, bannerIdAndroid, interstitialIdAndroid, rewardedIdAndroid, nativeIdAndroid;
  std::string appOpenIdIOS, bannerIdIOS, interstitialIdIOS, rewardedIdIOS, nativeIdIOS;
  std::string adjustAppTokenAndroid, adjustAppTokenIOS;
  sdk::AttributionEnvironment adjustEnvironment = sdk::AttributionEnvironment::Sandbox;
  sdk::AttributionLogLevel adjustLogLevel = sdk::AttributionLogLevel::Info;
  bool isTestAds = false;

  // Run-time state.
  int32_t appOpenAttempt = 0, interstitialAttempt = 0, rewardedAttempt = 0, nativeAttempt = 0;
  bool isLoadingAppOpen = false, isLoadingInterstitial = false, isLoadingRewarded = false, isLoadingNative = false;
  bool isClaimRewarded = false;
  float timeShowAppOpen = 0, timeShowInterstitial = 0;
  bool isInitialized = false;
  bool isBannerShown = false;
  /// The native-ad plugin; empty where the platform has none (or once it is gone).
  std::weak_ptr<sdk::NativeAdPlugin> nativeAdPlugin;
  /// The stock of native ads, last in first out.
  std::vector<NativeAdData> nativeAdDatas;
  std::string gaid;
  AdCallback appOpenCallback, interstitialCallback, rewardedCallback;
  bool enableTestAd = false;

  // Unit ids: the configured Android ids, or the placeholders with isTestAds. Handed out by
  // reference: the banner's is read on every refresh.
  const std::string& AppOpenId() const;
  const std::string& BannerId() const;
  const std::string& InterstitialId() const;
  const std::string& RewardedId() const;
  const std::string& NativeId() const;

  /// Remote pacing, asked again on every use; 25 and 20 when missing or unparsable.
  AdConfigParam GetAdConfigParam() const;
  /// The remote test-device list, asked again on every use; empty when missing or unparsable.
  std::vector<std::string> TestDevices() const;

  void ShowInterstitial(AdCallback callback = nullptr);
  void ShowAppOpen(AdCallback callback = nullptr);
  void ShowRewarded(AdCallback callback = nullptr);
  bool CanShowInterstitial() const;
  bool IsAppOpenReady() const;
  bool IsInterstitialReady() const;
  bool IsRewardedReady() const;
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ClearAdsTime();

  bool IsRemovedAds() const;
  /// Writes the save record's flag (without saving it); true also destroys the banner.
  void SetIsRemovedAds(bool removed);
  bool IsInitialized() const { return isInitialized; }
  bool IsBannerShown() const { return isBannerShown; }
  const std::string& GAID() const { return gaid; }
  bool IsTestDevice() const;

  void LoadAppOpen();
  void LoadInterstitial();
  void LoadRewarded();

  // Native ads.
  void LoadNative();
  bool IsNativeReady() const { return !nativeAdDatas.empty(); }
  /// Waits until the stock holds an ad, then shows it in `slot` if the slot is still active.
  void ShowNative(NativeAdItem* slot);
  void PerformNativeClick(int32_t id);
  void RemoveUsedNative(int32_t id);

  // The native-ad plugin's messages.
  void OnGetGAID(const std::string& advertisingId);
  void OnGetNativeAd(const std::string& json);
  void OnCompleLoadNativeAd(const std::string& result);
  void OnNativeAdRevenue(const std::string& json);
  bool OnMessage(std::string_view method, const std::string& argument) override;

  /// The debug overlay's "Max Initialize SDK" button: starts the service on a test device, with
  /// the test-device list as its test devices when "Enable Test Ad" is on.
  void InitializeSdkFromOverlay();
  /// The debug overlay, drawn by the engine's immediate-mode layer while IsTestDevice holds.
  void OnGUI();

  /// The revenue report of one paid impression: attribution, "ad_impression", a log line.
  void TrackAdRevenue(const sdk::AdInfo& info);

  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  struct Format;
  Format FormatOf(sdk::AdFormat format);
  void RequestLoad(sdk::AdFormat format);
  engine::Routine RetryLoad(sdk::AdFormat format, float seconds);
  engine::Routine StartUp();
  engine::Routine WaitAndLoadNative(float seconds);
  engine::Routine WaitAndShowNative(engine::Ref<NativeAdItem> slot);
  void OnSdkInitialized();
  std::function<void()> SdkStartedHandler();
  void SetUpAppOpen();
  void SetUpBanner();
  void SetUpInterstitial();
  void SetUpRewarded();
  void SetUpNative();
  void SetUpAttribution();
  void OnLoaded(sdk::AdFormat format);
  void OnLoadFailed(sdk::AdFormat format);
  void OnSceneChanged();
  void MarkFullScreenShown();
  sdk::AdHandlers RevenueOnly();
  static double Now();

  /// The plugin's plain messages are read into `nativeMessage_` and their log lines written
  /// through `nativeJson_` into `nativeLine_`; a fetched ad is read into `spareNativeAd_`, which
  /// takes back an ad's storage once a slot has it, and a paid impression into `nativeRevenue_`:
  /// a stream of native ads allocates nothing.
  void ReadNativeRevenue(const engine::FlatJsonObject& message);
  engine::FlatJsonObject nativeMessage_;
  engine::JsonWriter nativeJson_;
  std::string nativeLine_;
  NativeAdData spareNativeAd_;
  sdk::AdInfo nativeRevenue_;

  engine::Subscription sceneChanged_;
  int overlayLayer_ = 0;
  // Every banner refresh reports its revenue: the record, the event's parameters and the log
  // line are rebuilt in place here, so a refresh reuses their storage instead of allocating.
  sdk::AdRevenue revenueRecord_;
  std::vector<sdk::AnalyticsParameter> impressionParameters_;
  std::string revenueLine_;
};

}  // namespace game
