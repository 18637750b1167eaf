/*
 * Runs the ads from start-up to teardown: a coroutine waits for the remote values and the
 * advertising id, starts the mediation service, and the service's ready event then sets up each
 * format. The full-screen formats share one load path, RequestLoad, whose result events reset the
 * attempt count or schedule a retry. A show call stores the caller's callback, and the format's
 * close or display-failure event answers it and asks for the next ad. Two timestamps, shared by
 * app-open and interstitial ads, hold the pacing. Scene changes and returns from the background
 * act only once isInitialized is set.
 */
#include "game/ads/AdsController.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/debug/ImmediateGui.h"
#include "game/ads/AdConfigParam.h"
#include "game/data/DataManager.h"
#include "game/platform/FirebaseController.h"
#include "game/platform/RemoteConfigValue.h"
#include "game/platform/PopupNoAd.h"
#include "sdk/Services.h"

namespace game {
namespace {

constexpr const char* kLog = "[MAX AdsController] ";

void TraceAd(const char* op, const char* format, const std::string& unit) {
  engine::Trace::EmitWith("ad", [&] { return engine::Trace::Fields{{"op", op}, {"format", format}, {"unit", unit}}; });
}

// Callbacks are optional, as in OnApplicationPause's bare ShowAppOpen(), and calling an empty
// std::function would throw.
void Answer(const AdsController::AdCallback& callback, bool shown) {
  if (callback) callback(shown);
}

}  // namespace

/// The state one full-screen format keeps in the controller's own fields.
struct AdsController::Format {
  sdk::AdFormat format;
  const char* label;  ///< "App Open", "Interstitial", "Rewarded" in the log lines
  // This and the next two members refer to the controller's own fields or to the file's test
  // strings, so writing attempt or isLoading changes the controller. Keep a Format local and never
  // let it outlive the controller.
  const std::string& unit;
  int32_t& attempt;
  bool& isLoading;
  int32_t maxAttempt;
  float waitTime;
  // True for the formats RequestLoad must not load once the player has removed ads; rewarded ads
  // still load.
  bool refusedWithoutAds;
};

AdsController::Format AdsController::FormatOf(sdk::AdFormat format) {
  switch (format) {
    case sdk::AdFormat::AppOpen:
      return {format,           "App Open",        AppOpenId(),     appOpenAttempt,
              isLoadingAppOpen, maxAppOpenAttempt, appOpenWaitTime, true};
    case sdk::AdFormat::Interstitial:
      return {format,
              "Interstitial",
              InterstitialId(),
              interstitialAttempt,
              isLoadingInterstitial,
              maxInterstitialAttempt,
              interstitialWaitTime,
              true};
    // Every other value, Banner included, ends up as Rewarded, so pass only the three full-screen
    // formats.
    default:
      return {sdk::AdFormat::Rewarded, "Rewarded",         RewardedId(),     rewardedAttempt,
              isLoadingRewarded,       maxRewardedAttempt, rewardedWaitTime, false};
  }
}

double AdsController::Now() { return engine::Time::time; }

namespace {
// The id getters return references, so the test units need std::string objects that live as long
// as the program; converting the constants inside a getter would return a dangling temporary.
const std::string kTestAppOpen = AdsController::kTestAppOpenUnit;
const std::string kTestBanner = AdsController::kTestBannerUnit;
const std::string kTestInterstitial = AdsController::kTestInterstitialUnit;
}  // namespace

const std::string& AdsController::AppOpenId() const { return isTestAds ? kTestAppOpen : appOpenIdAndroid; }
const std::string& AdsController::BannerId() const { return isTestAds ? kTestBanner : bannerIdAndroid; }
const std::string& AdsController::InterstitialId() const {
  return isTestAds ? kTestInterstitial : interstitialIdAndroid;
}
// In test mode the rewarded and native ids both use the interstitial placeholder.
const std::string& AdsController::RewardedId() const { return isTestAds ? kTestInterstitial : rewardedIdAndroid; }
const std::string& AdsController::NativeId() const { return isTestAds ? kTestInterstitial : nativeIdAndroid; }

AdConfigParam AdsController::GetAdConfigParam() const {
  const FirebaseController* firebase = FirebaseController::Instance();
  // A missing FirebaseController counts the same as a missing remote value: both give the struct's
  // defaults.
  std::optional<AdConfigParam> remote =
      firebase ? firebase->GetRemoteConfig<AdConfigParam>(kAdConfigKey) : std::nullopt;
  return remote.value_or(AdConfigParam{});
}

std::vector<std::string> AdsController::TestDevices() const {
  const FirebaseController* firebase = FirebaseController::Instance();
  if (!firebase) return {};
  return firebase->GetRemoteConfig<std::vector<std::string>>(kTestDevicesKey).value_or(std::vector<std::string>{});
}

bool AdsController::IsTestDevice() const {
  // Until the plugin has delivered an advertising id, no device counts as a test device, even if
  // the list holds an empty entry.
  if (gaid.empty()) return false;
  for (const std::string& device : TestDevices())
    if (device == gaid) return true;
  return false;
}

bool AdsController::IsRemovedAds() const {
  const DataManager* data = DataManager::Instance();
  // Without a DataManager the answer is false, so ads count as not removed.
  return data && data->Record().hasRemovedAds;
}

// App-open and interstitial ads already loaded stay loaded, but their show methods check the flag
// again and refuse. Passing false does not bring the banner back.
void AdsController::SetIsRemovedAds(bool removed) {
  if (DataManager* data = DataManager::Instance()) data->Rules().SetRemovedAds(removed);
  if (removed) DestroyBanner();
}

// ---- Start-up and set-up ----

void AdsController::Start() {
  // Both lambdas capture this, so OnDestroy has to remove the layer using the id kept here.
  overlayLayer_ = engine::ImmediateGui::AddLayer([this] { return IsTestDevice(); }, [this] { OnGUI(); });
  StartCoroutine(StartUp());
}

// The order matters: the test-device list is a remote value and is matched against gaid, so both
// must have arrived before IsTestDevice can decide whether the service starts by itself.
engine::Routine AdsController::StartUp() {
  engine::Log::Info(fmt::format("{}Waiting for Firebase Remote Config...", kLog));
  nativeAdPlugin = sdk::Services::nativeAdPluginHandle();
  // Names this object as the receiver before onSetGAID is called below, so the plugin already
  // knows where to send its messages.
  if (auto plugin = nativeAdPlugin.lock()) plugin->SetReceiver(gameObject()->name);
  co_await engine::Wait::Until([] {
    const FirebaseController* firebase = FirebaseController::Instance();
    return firebase && firebase->keysGenerated;
  });
  engine::Log::Info(fmt::format("{}Initializing Sdk", kLog));
  if (auto plugin = nativeAdPlugin.lock()) plugin->onSetGAID();
  co_await engine::Wait::Until([this] { return !gaid.empty(); });
  // A test device is left uninitialized here; InitializeSdkFromOverlay starts the service there
  // instead.
  if (!IsTestDevice())
    if (sdk::AdMediation* ads = sdk::Services::ads()) ads->Initialize(SdkStartedHandler());
  // Subscribed after the last wait, because OnSceneChanged stops all coroutines of this component
  // and would otherwise be able to end this one too.
  sceneChanged_ = engine::SceneManager::activeSceneChanged().Subscribe(
      [this](const std::string&, const std::string&) { OnSceneChanged(); });
}

void AdsController::OnDestroy() {
  sceneChanged_.Reset();
  // 0 means no layer was added, or that it has already been removed.
  if (overlayLayer_) engine::ImmediateGui::RemoveLayer(overlayLayer_);
  overlayLayer_ = 0;
  // The service may outlive this controller: it must not call back into it.
  if (isInitialized)
    if (sdk::AdMediation* ads = sdk::Services::ads())
      for (sdk::AdFormat f :
           {sdk::AdFormat::AppOpen, sdk::AdFormat::Interstitial, sdk::AdFormat::Rewarded, sdk::AdFormat::Banner})
        ads->SetHandlers(f, {});
}

std::function<void()> AdsController::SdkStartedHandler() {
  // The service may answer after this component is destroyed; the Ref is tested before use, where
  // a captured this would dangle.
  engine::Ref<AdsController> self(this);
  return [self] {
    if (self) self->OnSdkInitialized();
  };
}

void AdsController::InitializeSdkFromOverlay() {
  sdk::AdMediation* ads = sdk::Services::ads();
  if (!ads || isInitialized) return;
  // The test ids are handed over before Initialize, so the service has them when it starts.
  if (enableTestAd) ads->SetTestDeviceAdvertisingIds(TestDevices());
  ads->Initialize(SdkStartedHandler());
}

void AdsController::OnSdkInitialized() {
  engine::Log::Info(fmt::format("{}Initializing Ads", kLog));
  if (!IsRemovedAds()) {
    SetUpAppOpen();
    SetUpBanner();
    SetUpInterstitial();
    SetUpNative();
  }
  // Outside the removed-ads test on purpose of the rules in FormatOf: players without ads can
  // still watch one for a reward.
  SetUpRewarded();
  SetUpAttribution();
  isInitialized = true;
}

// The common base of every format's handlers: each set-up starts from it and adds its own events,
// so paid impressions of all four formats reach TrackAdRevenue.
sdk::AdHandlers AdsController::RevenueOnly() {
  sdk::AdHandlers h;
  h.revenuePaid = [this](const std::string&, const sdk::AdInfo& info) { TrackAdRevenue(info); };
  return h;
}

void AdsController::SetUpAppOpen() {
  LoadAppOpen();
  sdk::AdHandlers h = RevenueOnly();
  h.loaded = [this](const std::string&, const sdk::AdInfo&) { OnLoaded(sdk::AdFormat::AppOpen); };
  h.loadFailed = [this](const std::string&, const sdk::AdError&) { OnLoadFailed(sdk::AdFormat::AppOpen); };
  // A failed display ends the show just as a close does: the next ad is requested, both gaps
  // restart and the caller gets false.
  h.displayFailed = [this](const std::string& unit, const sdk::AdError&, const sdk::AdInfo&) {
    TraceAd("display_failed", "APP_OPEN", unit);
    LoadAppOpen();
    MarkFullScreenShown();
    Answer(appOpenCallback, false);
  };
  h.hidden = [this](const std::string& unit, const sdk::AdInfo&) {
    TraceAd("close", "APP_OPEN", unit);
    LoadAppOpen();
    MarkFullScreenShown();
    Answer(appOpenCallback, true);
  };
  if (sdk::AdMediation* ads = sdk::Services::ads()) ads->SetHandlers(sdk::AdFormat::AppOpen, std::move(h));
  // Starting at minus the gap lets the first ad show at once: with a gap of 20 the stamp is -20,
  // and at time 0 the test reads 0 - (-20) >= 20.
  timeShowAppOpen = -static_cast<float>(GetAdConfigParam().appOpenGap);
}

// The banner bypasses RequestLoad and its attempt count; it is created once and its loaded event
// puts it on screen.
void AdsController::SetUpBanner() {
  sdk::AdMediation* ads = sdk::Services::ads();
  if (!ads) return;
  ads->CreateBanner(BannerId(), sdk::BannerPosition::BottomCenter);
  ads->SetBannerExtraParameter(BannerId(), "adaptive_banner", "true");
  sdk::AdHandlers h = RevenueOnly();
  h.loaded = [this](const std::string& unit, const sdk::AdInfo&) {
    TraceAd("load", "BANNER", unit);
    ShowBanner();
  };
  ads->SetHandlers(sdk::AdFormat::Banner, std::move(h));
}

void AdsController::SetUpInterstitial() {
  LoadInterstitial();
  sdk::AdHandlers h = RevenueOnly();
  h.loaded = [this](const std::string&, const sdk::AdInfo&) { OnLoaded(sdk::AdFormat::Interstitial); };
  h.loadFailed = [this](const std::string&, const sdk::AdError&) { OnLoadFailed(sdk::AdFormat::Interstitial); };
  h.displayFailed = [this](const std::string& unit, const sdk::AdError&, const sdk::AdInfo&) {
    TraceAd("display_failed", "INTER", unit);
    LoadInterstitial();
    Answer(interstitialCallback, false);
    MarkFullScreenShown();
  };
  h.hidden = [this](const std::string& unit, const sdk::AdInfo&) {
    TraceAd("close", "INTER", unit);
    LoadInterstitial();
    // The callback runs before the stamps move, so code inside it still sees the previous show
    // time; the app-open handlers do these two steps the other way round.
    Answer(interstitialCallback, true);
    MarkFullScreenShown();
  };
  if (sdk::AdMediation* ads = sdk::Services::ads()) ads->SetHandlers(sdk::AdFormat::Interstitial, std::move(h));
  timeShowInterstitial = -static_cast<float>(GetAdConfigParam().interGap);
}

void AdsController::SetUpRewarded() {
  LoadRewarded();
  sdk::AdHandlers h = RevenueOnly();
  h.loaded = [this](const std::string&, const sdk::AdInfo&) { OnLoaded(sdk::AdFormat::Rewarded); };
  h.loadFailed = [this](const std::string&, const sdk::AdError&) { OnLoadFailed(sdk::AdFormat::Rewarded); };
  h.rewardReceived = [this](const std::string& unit, const sdk::AdInfo&) {
    TraceAd("reward", "REWARDED", unit);
    // Only noted here; the caller is answered when the ad closes.
    isClaimRewarded = true;
  };
  h.displayFailed = [this](const std::string& unit, const sdk::AdError&, const sdk::AdInfo&) {
    TraceAd("display_failed", "REWARDED", unit);
    LoadRewarded();
    Answer(rewardedCallback, false);
  };
  h.hidden = [this](const std::string& unit, const sdk::AdInfo&) {
    TraceAd("close", "REWARDED", unit);
    LoadRewarded();
    // True only if the reward event came before the close. Neither rewarded handler calls
    // MarkFullScreenShown, so watching a rewarded ad does not delay the other formats.
    Answer(rewardedCallback, isClaimRewarded);
  };
  if (sdk::AdMediation* ads = sdk::Services::ads()) ads->SetHandlers(sdk::AdFormat::Rewarded, std::move(h));
}

void AdsController::SetUpAttribution() {
  // The token is a secret: only its last four characters reach the log.
  engine::Log::Info("Initialize Adjust " + sdk::MaskToken(adjustAppTokenAndroid));
  if (sdk::Attribution* attribution = sdk::Services::attribution())
    attribution->Start({adjustAppTokenAndroid, adjustEnvironment, adjustLogLevel});
}

// ---- Loading ----

void AdsController::LoadAppOpen() { RequestLoad(sdk::AdFormat::AppOpen); }
void AdsController::LoadInterstitial() { RequestLoad(sdk::AdFormat::Interstitial); }
void AdsController::LoadRewarded() { RequestLoad(sdk::AdFormat::Rewarded); }

// The single gate for full-screen loads. It does nothing without a service, when an ad is ready or
// loading, or when the attempts are used up. With a maximum of 5, counts 0 to 5 pass, so six loads
// in a row may fail before the count of 6 is refused.
void AdsController::RequestLoad(sdk::AdFormat format) {
  sdk::AdMediation* ads = sdk::Services::ads();
  Format f = FormatOf(format);
  if (!ads || ads->IsReady(format, f.unit) || f.isLoading || f.attempt > f.maxAttempt) return;
  if (f.refusedWithoutAds && IsRemovedAds()) return;
  // Set before Load, so that a result event arriving during the call clears the flag instead of
  // being overwritten by it.
  f.isLoading = true;
  ++f.attempt;
  TraceAd("request", sdk::AdFormatName(format), f.unit);
  ads->Load(format, f.unit);
  engine::Log::Info(fmt::format("{}Loading {}", kLog, f.label));
}

void AdsController::OnLoaded(sdk::AdFormat format) {
  Format f = FormatOf(format);
  TraceAd("load", sdk::AdFormatName(format), f.unit);
  engine::Log::Info(fmt::format("{}{} loading successed", kLog, f.label));
  f.isLoading = false;
  // A success restores the full number of attempts for the next ad.
  f.attempt = 0;
}

void AdsController::OnLoadFailed(sdk::AdFormat format) {
  Format f = FormatOf(format);
  TraceAd("load_failed", sdk::AdFormatName(format), f.unit);
  engine::Log::Info(fmt::format("{}{} loading failed", kLog, f.label));
  f.isLoading = false;
  // The wait grows with the count: at 5 seconds a step, the first failure waits 5 seconds, the
  // second 10, the third 15. Once the count exceeds the maximum, the retry still runs but
  // RequestLoad refuses it.
  StartCoroutine(RetryLoad(format, static_cast<float>(f.attempt) * f.waitTime));
}

engine::Routine AdsController::RetryLoad(sdk::AdFormat format, float seconds) {
  co_await engine::Wait::Realtime(seconds);
  // Goes through RequestLoad again, since an ad may have loaded or ads been removed during the
  // wait.
  RequestLoad(format);
}

void AdsController::OnSceneChanged() {
  if (!isInitialized) return;
  // Drops the pending retries, as fresh loads follow. Zeroing the counts first is what lets a
  // format that had used up its attempts load again; one still loading is skipped by RequestLoad.
  StopAllCoroutines();
  appOpenAttempt = interstitialAttempt = rewardedAttempt = nativeAttempt = 0;
  LoadAppOpen();
  LoadInterstitial();
  LoadRewarded();
  LoadNative();
}

// ---- Showing ----

bool AdsController::IsAppOpenReady() const {
  sdk::AdMediation* ads = sdk::Services::ads();
  return ads && ads->IsReady(sdk::AdFormat::AppOpen, AppOpenId());
}

bool AdsController::IsInterstitialReady() const {
  sdk::AdMediation* ads = sdk::Services::ads();
  return ads && ads->IsReady(sdk::AdFormat::Interstitial, InterstitialId());
}

bool AdsController::IsRewardedReady() const {
  sdk::AdMediation* ads = sdk::Services::ads();
  return ads && ads->IsReady(sdk::AdFormat::Rewarded, RewardedId());
}

bool AdsController::CanShowInterstitial() const {
  // The gap is inclusive: with 25 seconds and the last ad at 100, the answer turns true at 125.
  // Keep these conditions the same as in ShowInterstitial.
  return !IsRemovedAds() && Now() - timeShowInterstitial >= GetAdConfigParam().interGap && IsInterstitialReady();
}

void AdsController::ShowInterstitial(AdCallback callback) {
  if (IsInterstitialReady() && !IsRemovedAds() && Now() - timeShowInterstitial >= GetAdConfigParam().interGap) {
    TraceAd("show", "INTER", InterstitialId());
    // Stored before Show, so that an event raised during the call finds this caller's callback and
    // not the previous one.
    interstitialCallback = std::move(callback);
    // The service pointer needs no check here, because IsInterstitialReady is true only when a
    // service exists.
    sdk::Services::ads()->Show(sdk::AdFormat::Interstitial, InterstitialId());
  } else {
    // A refused request is answered at once, before this method returns.
    Answer(callback, false);
  }
}

void AdsController::ShowAppOpen(AdCallback callback) {
  if (IsAppOpenReady() && !IsRemovedAds() && Now() - timeShowAppOpen >= GetAdConfigParam().appOpenGap) {
    TraceAd("show", "APP_OPEN", AppOpenId());
    appOpenCallback = std::move(callback);
    sdk::Services::ads()->Show(sdk::AdFormat::AppOpen, AppOpenId());
  } else {
    Answer(callback, false);
  }
}

void AdsController::ShowRewarded(AdCallback callback) {
  // Rewarded ads are shown at the player's request, so neither the gaps nor the no-ads flag apply.
  if (IsRewardedReady()) {
    TraceAd("show", "REWARDED", RewardedId());
    rewardedCallback = std::move(callback);
    // Clears the result of the previous ad; otherwise closing this one early would still report a
    // reward.
    isClaimRewarded = false;
    sdk::Services::ads()->Show(sdk::AdFormat::Rewarded, RewardedId());
  } else {
    Answer(callback, false);
    PopupNoAd::Show();
  }
}

// One stamp for both formats, so either delays both: after an ad closed at 100, default gaps allow
// an app-open ad from 120 and an interstitial from 125.
void AdsController::MarkFullScreenShown() { timeShowAppOpen = timeShowInterstitial = static_cast<float>(Now()); }

// Puts both stamps back to their starting values, so with the clock at 0 or later both gaps count
// as already passed.
void AdsController::ClearAdsTime() {
  AdConfigParam config = GetAdConfigParam();
  timeShowAppOpen = -static_cast<float>(config.appOpenGap);
  timeShowInterstitial = -static_cast<float>(config.interGap);
}

void AdsController::OnApplicationPause(bool paused) {
  // The usual checks still apply: coming back 10 seconds after an ad closed shows nothing with a
  // gap of 20.
  if (!paused && isInitialized) ShowAppOpen();
}

// ---- Banner ----

void AdsController::ShowBanner() {
  if (sdk::AdMediation* ads = sdk::Services::ads()) ads->ShowBanner(BannerId());
  isBannerShown = true;
  TraceAd("show", "BANNER", BannerId());
}

void AdsController::HideBanner() {
  if (sdk::AdMediation* ads = sdk::Services::ads()) ads->HideBanner(BannerId());
  isBannerShown = false;
  TraceAd("hide", "BANNER", BannerId());
}

void AdsController::DestroyBanner() {
  if (sdk::AdMediation* ads = sdk::Services::ads()) ads->DestroyBanner(BannerId());
  isBannerShown = false;
}

// ---- Revenue ----

void AdsController::TrackAdRevenue(const sdk::AdInfo& info) {
  engine::Trace::EmitWith("ad", [&] {
    return engine::Trace::Fields{{"op", "revenue"},
                                 {"format", info.format},
                                 {"unit", info.adUnitIdentifier},
                                 {"network", info.networkName},
                                 {"revenue", info.revenue}};
  });
  if (sdk::Attribution* attribution = sdk::Services::attribution()) {
    // The record is reused between impressions, so every field set here must be set each time, or
    // it would carry over from the previous ad.
    revenueRecord_.source = kRevenueSource;
    revenueRecord_.revenue = info.revenue;
    revenueRecord_.currency = kCurrency;
    revenueRecord_.adRevenueNetwork = info.networkName;
    revenueRecord_.adRevenueUnit = info.adUnitIdentifier;
    revenueRecord_.adRevenuePlacement = info.placement;
    attribution->TrackAdRevenue(revenueRecord_);
  }
  if (FirebaseController* firebase = FirebaseController::Instance()) {
    // Built on the first impression only. Later calls write entries 1 to 4 by position, while 0
    // and 5 stay constant, so a change of order here must be matched by the indices below.
    if (impressionParameters_.empty())
      impressionParameters_ = {{"ad_platform", std::string(kAdPlatform)}, {"ad_source", std::string()},
                               {"ad_unit_name", std::string()},           {"ad_format", std::string()},
                               {"value", 0.0},                            {"currency", std::string(kCurrency)}};
    // Assigning a string to a parameter that holds one keeps its buffer.
    impressionParameters_[1].value = info.networkName;
    impressionParameters_[2].value = info.adUnitIdentifier;
    impressionParameters_[3].value = info.format;
    impressionParameters_[4].value = info.revenue;
    firebase->TrackEvent(kAdImpressionEvent, impressionParameters_);
  }
  // format_to appends, so without this the previous line would stay in front of the new one.
  revenueLine_.clear();
  fmt::format_to(std::back_inserter(revenueLine_), "Tracking ad revenue: {} {} {} {}", info.networkName,
                 info.adUnitIdentifier, info.format, info.revenue);
  engine::Log::Info(revenueLine_);
}

}  // namespace game
