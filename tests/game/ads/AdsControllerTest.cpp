/*
 * Plays the ad controller through start-up, loading with retries, showing, closing, the no-ads
 * flag, test devices and revenue reporting, all against fake services. A test steps frames to move
 * time, and calls the fake network's Loaded, Reward, Hidden or LoadFailed to play the network's
 * part. It then reads the calls the fake recorded and the answers the callbacks got. Tests that
 * need a running controller begin with MakeInitialized, so whatever set-up reads, such as the
 * no-ads flag, has to be in place before that call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/render/ImageRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/ads/AdConfigParam.h"
#include "game/platform/PopupNoAd.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

using sdk::AdFormat;

// Adds two helpers to the fixture: a recorder for callback answers, and a full show-and-close
// round that leaves the controller's gap marks at the current time.
class AdsControllerTest : public AdsFixture {
 protected:
  /// Records the answers a callback gets.
  struct Answers {
    // Keeps the answers in order, so comparing it with a one-element vector also proves that the
    // callback ran exactly once.
    std::vector<bool> got;
    AdsController::AdCallback Callback() {
      // The lambda holds a pointer to this Answers, so the object must stay alive and in place for
      // as long as the controller may still call it.
      return [this](bool shown) { got.push_back(shown); };
    }
  };

  // Runs one full-screen ad from ready to closed. Formats other than Interstitial are shown as
  // app-open ads, so it does not serve rewarded ones.
  void ShowAndClose(AdFormat format, const std::string& unit) {
    ads->SetReady(format, unit, true);
    if (format == AdFormat::Interstitial)
      controller->ShowInterstitial();
    else
      controller->ShowAppOpen();
    // Checked before Hidden, because a close asks for the next ad and so appends a load call after
    // the show. A failure here leaves this helper but not the test that called it.
    ASSERT_EQ(ads->calls.back().op, "show");
    ads->Hidden(format, unit);
  }
};

// Walks the start-up one gate at a time: remote values, then the advertising id, then the SDK's
// own start. Each gate is first held shut for some frames to show that the controller does not
// pass it early.
TEST_F(AdsControllerTest, StartUpWaitsForRemoteValuesThenTheAdvertisingIdThenStartsTheSdk) {
  // The fixture reports remote configuration as ready, so this has to be undone before the first
  // frame.
  firebase->keysGenerated = false;
  engine::LogCapture log;
  Make();
  Frames(3);
  EXPECT_TRUE(log.Contains("[MAX AdsController] Waiting for Firebase Remote Config..."));
  EXPECT_FALSE(log.Contains("[MAX AdsController] Initializing Sdk"));
  firebase->keysGenerated = true;
  Frames(1);
  EXPECT_TRUE(log.Contains("[MAX AdsController] Initializing Sdk"));
  Frames(3);
  EXPECT_EQ(ads->initializeCalls, 0) << "no advertising id yet";
  controller->OnGetGAID(kGaid);
  Frames(1);
  EXPECT_EQ(ads->initializeCalls, 1);
  // Asking the SDK to initialize is not enough: the controller counts as initialized once the
  // network reports its start, which the fake does in Start.
  EXPECT_FALSE(controller->IsInitialized());
  ads->Start();
  EXPECT_TRUE(log.Contains("[MAX AdsController] Initializing Ads"));
  EXPECT_TRUE(controller->IsInitialized());
  // Set-up asks for each full-screen format once and creates the banner, without waiting for a
  // show.
  EXPECT_EQ(ads->Count("load", AdFormat::AppOpen), 1);
  EXPECT_EQ(ads->Count("load", AdFormat::Interstitial), 1);
  EXPECT_EQ(ads->Count("load", AdFormat::Rewarded), 1);
  EXPECT_EQ(ads->Count("createBanner", AdFormat::Banner), 1);
  EXPECT_EQ(ads->bannerExtras["adaptive_banner"], "true");
}

// The fixture installs a native-ad plugin only through WithPlugin, so here the controller finds
// none. It logs that once and still sets up the other formats.
TEST_F(AdsControllerTest, WithoutThePluginNativeAdsStayOffAndTheOtherFormatsWork) {
  engine::LogCapture log;
  MakeInitialized();
  EXPECT_EQ(log.Count("nativeAdPlugin is still null after initialization!"), 1);
  EXPECT_EQ(ads->Count("load", AdFormat::Interstitial), 1);
}

// One closed interstitial holds back both formats, each for its own gap, so app-open ads become
// available first.
TEST_F(AdsControllerTest, TheGapsHoldAfterAFullScreenAdCloses) {
  MakeInitialized();
  ShowAndClose(AdFormat::Interstitial, "unit-inter");
  // Both units are ready from here on, so a refusal below can come only from the gap.
  ads->SetReady(AdFormat::Interstitial, "unit-inter", true);
  ads->SetReady(AdFormat::AppOpen, "unit-app-open", true);
  struct Case {
    float at;
    bool interstitial, appOpen;
  };
  // Seconds after the close: 25 for interstitials and 20 for app-open ads.
  for (Case c : {Case{1, false, false}, Case{19.5f, false, false}, Case{20.5f, false, true}, Case{24.5f, false, true},
                 Case{25.5f, true, true}}) {
    SCOPED_TRACE(c.at);
    // Waits just the part of c.at that has not passed since the mark. Going from the 1 s case to
    // the 19.5 s case leaves 18.5 s, which is 1110 frames of 1/60 s.
    Seconds(c.at - static_cast<float>(engine::Time::time - controller->timeShowInterstitial));
    EXPECT_EQ(controller->CanShowInterstitial(), c.interstitial);
    Answers inter, open;
    size_t shows = ads->calls.size();
    // In the 25.5 s case both calls show an ad, one right after the other: the gap runs from a
    // close, so an interstitial that is still open does not hold back the app-open ad.
    controller->ShowInterstitial(inter.Callback());
    controller->ShowAppOpen(open.Callback());
    // A refused show answers false before it returns; a shown ad has no answer yet.
    EXPECT_EQ(inter.got, c.interstitial ? std::vector<bool>{} : std::vector<bool>{false});
    EXPECT_EQ(open.got.empty(), c.appOpen);
    // Marks each unit just shown as ready again, so the next case is not refused for want of an
    // ad.
    for (size_t i = shows; i < ads->calls.size(); ++i) ads->SetReady(ads->calls[i].format, ads->calls[i].unit, true);
  }
}

TEST_F(AdsControllerTest, TheFirstInterstitialAfterSetUpShowsAtOnce) {
  MakeInitialized();
  // The marks start at minus the gap. At time 0 the elapsed time is 0 - (-25) = 25 s, so the gap
  // has already passed and the first ad need not wait.
  EXPECT_FLOAT_EQ(controller->timeShowInterstitial, -25);
  EXPECT_FLOAT_EQ(controller->timeShowAppOpen, -20);
  ads->Loaded(AdFormat::Interstitial, "unit-inter");
  Answers answers;
  controller->ShowInterstitial(answers.Callback());
  EXPECT_EQ(ads->Count("show", AdFormat::Interstitial), 1);
  ads->Hidden(AdFormat::Interstitial, "unit-inter");
  // The answer arrives with the close, not with the show.
  EXPECT_EQ(answers.got, std::vector<bool>{true});
  // The first load came from set-up, the second from the close.
  EXPECT_EQ(ads->Count("load", AdFormat::Interstitial), 2) << "a close asks for the next one";
}

// The remote value changes while the controller runs, and the next read has to follow it without a
// restart.
TEST_F(AdsControllerTest, RemoteGapsAreReadOnEveryUse) {
  MakeInitialized();
  remote->values["AdConfigParam"] = R"({"interGap": 40, "appOpenGap": 30})";
  EXPECT_EQ(controller->GetAdConfigParam().interGap, 40);
  EXPECT_EQ(controller->GetAdConfigParam().appOpenGap, 30);
  // Text that does not parse gives the built-in 25 and 20, not the 40 and 30 read just before.
  remote->values["AdConfigParam"] = "not json";
  EXPECT_EQ(controller->GetAdConfigParam().interGap, 25);
  EXPECT_EQ(controller->GetAdConfigParam().appOpenGap, 20);
}

// A rewarded ad answers when it ends, by close or by display failure, and the answer is true only
// if the reward came first.
TEST_F(AdsControllerTest, RewardedAnswersWhetherTheRewardCameBeforeTheClose) {
  MakeInitialized();
  struct Case {
    const char* name;
    bool rewardFirst, displayFails;
    bool answer;
  };
  for (Case c : {Case{"closed before its reward", false, false, false},
                 Case{"rewarded, then closed", true, false, true}, Case{"display failed", false, true, false}}) {
    SCOPED_TRACE(c.name);
    ads->SetReady(AdFormat::Rewarded, "unit-rewarded", true);
    Answers answers;
    controller->ShowRewarded(answers.Callback());
    EXPECT_TRUE(answers.got.empty());
    if (c.rewardFirst) ads->Reward("unit-rewarded");
    if (c.displayFails)
      ads->DisplayFailed(AdFormat::Rewarded, "unit-rewarded");
    else
      ads->Hidden(AdFormat::Rewarded, "unit-rewarded");
    // A reward after the close must not add a second answer: got still holds the single false.
    if (!c.rewardFirst && !c.displayFails) ads->Reward("unit-rewarded");  // too late: the answer is given
    EXPECT_EQ(answers.got, std::vector<bool>{c.answer});
  }
  // Three rewarded ads have ended by now and the interstitial mark still has its starting value,
  // so they delay no other ad.
  EXPECT_FLOAT_EQ(controller->timeShowInterstitial, -25) << "rewarded ads do not move the marks";
}

TEST_F(AdsControllerTest, RewardedWithNoAdReadyAnswersFalseThenOpensTheNotice) {
  MakeInitialized();
  // An optional tells "never called" apart from "called while no notice was open". The popup is
  // looked up inside the callback because the order matters: the caller gets its answer before the
  // notice opens.
  std::optional<bool> noticeWhenAnswered;
  controller->ShowRewarded([&](bool shown) {
    EXPECT_FALSE(shown);
    noticeWhenAnswered = PopupNoAd::instance() != nullptr;
  });
  ASSERT_TRUE(noticeWhenAnswered.has_value());
  EXPECT_FALSE(*noticeWhenAnswered);
  EXPECT_NE(PopupNoAd::instance(), nullptr);
}

// The controller holds one rewarded callback at a time. The second show overwrites the first,
// whose owner then hears nothing, not even false.
TEST_F(AdsControllerTest, ANewShowReplacesTheStoredCallback) {
  MakeInitialized();
  Answers first, second;
  ads->SetReady(AdFormat::Rewarded, "unit-rewarded", true);
  controller->ShowRewarded(first.Callback());
  ads->SetReady(AdFormat::Rewarded, "unit-rewarded", true);
  controller->ShowRewarded(second.Callback());
  ads->Hidden(AdFormat::Rewarded, "unit-rewarded");
  EXPECT_TRUE(first.got.empty());
  // False because the ad closed without a reward.
  EXPECT_EQ(second.got, std::vector<bool>{false});
}

TEST_F(AdsControllerTest, SixFailedLoadsStopLoadingUntilTheNextSceneChange) {
  // LoadScene needs a registered scene; this one builds nothing. The controller survives the
  // change, as the loads counted afterwards show.
  engine::SceneManager::Register("Other", [] {});
  MakeInitialized();
  // Waits of 5, 10, 15, 20 and 25 real seconds between the six requests.
  for (int failure = 1; failure <= 6; ++failure) {
    ASSERT_EQ(ads->Count("load", AdFormat::Interstitial), failure);
    ads->LoadFailed(AdFormat::Interstitial, "unit-inter");
    if (failure < 6) {
      // Checks both sides of each wait of 5 s times the failure number. After failure 3 there are
      // still 3 requests at 14.5 s, and the fourth has gone out by 15.5 s.
      Seconds(5.0f * static_cast<float>(failure) - 0.5f);
      EXPECT_EQ(ads->Count("load", AdFormat::Interstitial), failure) << "still waiting after failure " << failure;
      Seconds(1);
    }
  }
  // Twice the 30 s that a sixth wait would last if the steps went on, so an unchanged count means
  // that retrying has stopped.
  Seconds(60);
  EXPECT_EQ(ads->Count("load", AdFormat::Interstitial), 6);
  EXPECT_EQ(controller->interstitialAttempt, 6);

  engine::SceneManager::LoadScene("Other");
  Frames(1);
  EXPECT_EQ(ads->Count("load", AdFormat::Interstitial), 7);
  // The scene change starts the count afresh. It is 1 as soon as the request goes out, before its
  // outcome is known, and a successful load sets it back to 0.
  EXPECT_EQ(controller->interstitialAttempt, 1);
  ads->Loaded(AdFormat::Interstitial, "unit-inter");
  EXPECT_EQ(controller->interstitialAttempt, 0);
  EXPECT_FALSE(controller->isLoadingInterstitial);
}

TEST_F(AdsControllerTest, TheNoAdsFlagKeepsEverythingButRewardedAds) {
  // Set before the controller is made, so set-up already sees the flag and skips the banner,
  // interstitial, app-open and native ads.
  DataSetUp::Record(*data).hasRemovedAds = true;
  WithPlugin();
  MakeInitialized();
  EXPECT_EQ(ads->Count("createBanner", AdFormat::Banner), 0);
  EXPECT_EQ(ads->Count("load", AdFormat::Interstitial), 0);
  EXPECT_EQ(ads->Count("load", AdFormat::AppOpen), 0);
  EXPECT_EQ(plugin->Count("initializePlugin"), 0);
  EXPECT_EQ(plugin->Count("loadNativeAd"), 0);
  EXPECT_EQ(ads->Count("load", AdFormat::Rewarded), 1);

  // With all three units ready, the two refusals below come from the flag and not from a missing
  // ad.
  ads->SetReady(AdFormat::Interstitial, "unit-inter", true);
  ads->SetReady(AdFormat::AppOpen, "unit-app-open", true);
  ads->SetReady(AdFormat::Rewarded, "unit-rewarded", true);
  Answers inter, open;
  controller->ShowInterstitial(inter.Callback());
  controller->ShowAppOpen(open.Callback());
  EXPECT_EQ(inter.got, std::vector<bool>{false});
  EXPECT_EQ(open.got, std::vector<bool>{false});
  // The starting mark leaves the gap open, so this too is the flag's doing.
  EXPECT_FALSE(controller->CanShowInterstitial());
  controller->ShowRewarded();
  EXPECT_EQ(ads->Count("show", AdFormat::Rewarded), 1);
}

// Unlike the test above, the flag changes while a banner is on screen. SetIsRemovedAds has to
// store it in the player's record and also take down what is already showing.
TEST_F(AdsControllerTest, SettingTheNoAdsFlagDestroysTheBanner) {
  MakeInitialized();
  ads->Loaded(AdFormat::Banner, "unit-banner");
  EXPECT_TRUE(controller->IsBannerShown());
  controller->SetIsRemovedAds(true);
  EXPECT_TRUE(data->Record().hasRemovedAds);
  EXPECT_FALSE(controller->IsBannerShown());
  EXPECT_EQ(ads->Count("destroyBanner", AdFormat::Banner), 1);
}

// Pause(true) sends the game to the background and Pause(false) brings it back; only the return
// may show an ad.
TEST_F(AdsControllerTest, ResumingShowsAnAppOpenAdOnlyOutsideTheGap) {
  MakeInitialized();
  ShowAndClose(AdFormat::Interstitial, "unit-inter");
  ads->SetReady(AdFormat::AppOpen, "unit-app-open", true);
  Seconds(10);
  engine::Application::Pause(true);
  engine::Application::Pause(false);
  EXPECT_EQ(ads->Count("show", AdFormat::AppOpen), 0) << "10 s after the last ad";
  // 10 s plus 11 s makes 21 s since the close, just past the 20 s app-open gap.
  Seconds(11);
  engine::Application::Pause(true);
  EXPECT_EQ(ads->Count("show", AdFormat::AppOpen), 0) << "going to the background shows nothing";
  engine::Application::Pause(false);
  EXPECT_EQ(ads->Count("show", AdFormat::AppOpen), 1);
}

// Once the advertising id is found in the remote TestDevices list, the automatic start is held
// back and the SDK waits for InitializeSdkFromOverlay.
TEST_F(AdsControllerTest, OnATestDeviceTheSdkStartsFromTheOverlayButton) {
  remote->values["TestDevices"] = R"(["other-device", "device-gaid-1"])";
  Make();
  Frames(1);
  controller->OnGetGAID(kGaid);
  Frames(5);
  EXPECT_TRUE(controller->IsTestDevice());
  EXPECT_EQ(ads->initializeCalls, 0);
  // With this switch on, the whole remote list goes to the SDK as test devices, not just this
  // device's id.
  controller->enableTestAd = true;
  controller->InitializeSdkFromOverlay();
  EXPECT_EQ(ads->initializeCalls, 1);
  EXPECT_EQ(ads->testDeviceIds, (std::vector<std::string>{"other-device", "device-gaid-1"}));
  ads->Start();
  EXPECT_TRUE(controller->IsInitialized());

  controller->gaid = "Device-Gaid-1";
  EXPECT_FALSE(controller->IsTestDevice()) << "ids compare case-sensitively";
}

TEST_F(AdsControllerTest, TheOverlayShowsOnlyOnATestDeviceAndItsButtonStartsTheSdk) {
  auto image = std::make_unique<engine::ImageRenderer>(1080, 1920);
  // Taken before the move below hands ownership to the render system; the raw pointer is then used
  // to read pixels.
  engine::ImageRenderer* renderer = image.get();
  engine::RenderSystem::Install(std::move(image));
  remote->values["TestDevices"] = R"(["device-gaid-1"])";
  Make();
  Frames(3);
  // Sampled before the id is known, when the device cannot yet count as a test device. The same
  // pixel is read again afterwards, and one differing colour channel is enough to show the
  // overlay.
  engine::Color plain = renderer->PixelAt(200, 100);
  controller->OnGetGAID(kGaid);
  Frames(3);
  engine::Color overlay = renderer->PixelAt(200, 100);
  EXPECT_FALSE(plain.r == overlay.r && plain.g == overlay.g && plain.b == overlay.b) << "the overlay's box is drawn";
  EXPECT_EQ(ads->initializeCalls, 0);

  // "Max Initialize SDK", the 80-pixel button under the labels, the debuggers and the switch.
  const engine::Vec2 initializeButton{200, 490};
  // Move, press and release each get a frame of their own, so the interface sees them as three
  // separate steps of a click.
  engine::Input::InjectPointerMove(initializeButton);
  Frames(1);
  engine::Input::InjectPointerDown(initializeButton);
  Frames(1);
  engine::Input::InjectPointerUp(initializeButton);
  Frames(2);
  EXPECT_EQ(ads->initializeCalls, 1);
  EXPECT_TRUE(ads->testDeviceIds.empty()) << "Enable Test Ad was off";
}

TEST_F(AdsControllerTest, TestAdsUseThePlaceholderUnits) {
  WithPlugin();
  Make();
  // Make only creates the controller, which starts on the next frame, so the switch still takes
  // effect before any unit is requested.
  controller->isTestAds = true;
  Frames(1);
  controller->OnGetGAID(kGaid);
  Frames(1);
  ads->Start();
  EXPECT_EQ(controller->AppOpenId(), "TEST_APP_OPEN_ANDROID");
  EXPECT_EQ(controller->BannerId(), "TEST_BANNER_ANDROID");
  EXPECT_EQ(controller->InterstitialId(), "TEST_INTERSTITIAL_ANDROID");
  // Rewarded and native ads have no placeholder of their own here and share the interstitial one.
  EXPECT_EQ(controller->RewardedId(), "TEST_INTERSTITIAL_ANDROID");
  EXPECT_EQ(controller->NativeId(), "TEST_INTERSTITIAL_ANDROID");
  EXPECT_EQ(ads->calls.front().unit, "TEST_APP_OPEN_ANDROID");
  EXPECT_EQ(plugin->Count("initializePlugin TEST_INTERSTITIAL_ANDROID 1920"), 1);
}

// One revenue report from the network has to come out in three places: an attribution record, an
// analytics event and a log line.
TEST_F(AdsControllerTest, APaidImpressionReachesAttributionAndAnalytics) {
  engine::LogCapture log;
  MakeInitialized();
  sdk::AdInfo info;
  info.adUnitIdentifier = "unit-banner";
  info.format = "BANNER";
  info.networkName = "HouseNet";
  info.placement = "home";
  info.revenue = 0.0125;
  ads->RevenuePaid(AdFormat::Banner, info);

  ASSERT_EQ(attribution->revenues.size(), 1u);
  const sdk::AdRevenue& r = attribution->revenues[0];
  // The source and the currency are not in AdInfo; the controller supplies them.
  EXPECT_EQ(r.source, "applovin_max_sdk");
  EXPECT_DOUBLE_EQ(r.revenue, 0.0125);
  EXPECT_EQ(r.currency, "USD");
  EXPECT_EQ(r.adRevenueNetwork, "HouseNet");
  EXPECT_EQ(r.adRevenueUnit, "unit-banner");
  EXPECT_EQ(r.adRevenuePlacement, "home");
  ASSERT_EQ(analytics->Count("ad_impression"), 1);
  const auto& params = analytics->events().back().parameters;
  ASSERT_EQ(params.size(), 6u);
  // Parameters are checked by position, so their order is part of what is tested. std::get also
  // throws if a value has another type, which pins the revenue as a double rather than text.
  const char* names[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
  for (size_t i = 0; i < params.size(); ++i) EXPECT_EQ(params[i].name, names[i]);
  EXPECT_EQ(std::get<std::string>(params[0].value), "AppLovin");
  EXPECT_DOUBLE_EQ(std::get<double>(params[4].value), 0.0125);
  EXPECT_TRUE(log.Contains("Tracking ad revenue: HouseNet unit-banner BANNER 0.0125"));
}

// The controller reuses its record and event between impressions: nothing of one may leak into
// the next, and what was already reported keeps its own values.
TEST_F(AdsControllerTest, EachPaidImpressionReportsItsOwnValues) {
  engine::LogCapture log;
  MakeInitialized();
  sdk::AdInfo first;
  first.adUnitIdentifier = "a-rather-long-banner-unit-name";
  first.format = "BANNER";
  first.networkName = "a-network-with-a-long-name";
  first.placement = "home-screen-bottom-banner";
  first.revenue = 0.5;
  ads->RevenuePaid(AdFormat::Banner, first);
  // This impression has shorter texts than the first and sets no placement. A leftover from the
  // first would show up below as a placement that is not empty.
  sdk::AdInfo second;
  second.adUnitIdentifier = "unit-rewarded";
  second.format = "REWARDED";
  second.networkName = "Net";
  second.revenue = 0.25;
  ads->RevenuePaid(AdFormat::Rewarded, second);

  ASSERT_EQ(attribution->revenues.size(), 2u);
  // Read after the second impression, so it fails if the first record shares storage that has
  // since been reused.
  EXPECT_EQ(attribution->revenues[0].adRevenuePlacement, "home-screen-bottom-banner");
  const sdk::AdRevenue& r = attribution->revenues[1];
  EXPECT_EQ(r.source, "applovin_max_sdk");
  EXPECT_EQ(r.adRevenueNetwork, "Net");
  EXPECT_EQ(r.adRevenueUnit, "unit-rewarded");
  EXPECT_EQ(r.adRevenuePlacement, "");
  EXPECT_DOUBLE_EQ(r.revenue, 0.25);
  ASSERT_EQ(analytics->Count("ad_impression"), 2);
  const auto& params = analytics->events().back().parameters;
  ASSERT_EQ(params.size(), 6u);
  EXPECT_EQ(std::get<std::string>(params[0].value), "AppLovin");
  EXPECT_EQ(std::get<std::string>(params[1].value), "Net");
  EXPECT_EQ(std::get<std::string>(params[2].value), "unit-rewarded");
  EXPECT_EQ(std::get<std::string>(params[3].value), "REWARDED");
  EXPECT_DOUBLE_EQ(std::get<double>(params[4].value), 0.25);
  EXPECT_EQ(std::get<std::string>(params[5].value), "USD");
  EXPECT_TRUE(log.Contains("Tracking ad revenue: a-network-with-a-long-name a-rather-long-banner-unit-name BANNER 0.5"));
  EXPECT_TRUE(log.Contains("Tracking ad revenue: Net unit-rewarded REWARDED 0.25"));
}

// Follows a rewarded ad from request to close, plus one failed load, and compares the whole
// sequence, so a missing, extra or misplaced step fails.
TEST_F(AdsControllerTest, EveryStepOfAnAdReachesTheTraceWithItsFormatAndUnit) {
  std::vector<std::string> seen;
  // Added before set-up, so the three opening requests are caught as well. Creating the banner
  // leaves no entry in the expected list.
  int listener = engine::Trace::AddListener([&](std::string_view ev, const engine::Trace::Fields& f) {
    if (ev == "ad")
      seen.push_back(f["op"].get<std::string>() + " " + f["format"].get<std::string>() + " " +
                     f["unit"].get<std::string>());
  });
  MakeInitialized();
  ads->Loaded(AdFormat::Rewarded, "unit-rewarded");
  controller->ShowRewarded();
  ads->Reward("unit-rewarded");
  sdk::AdInfo info;
  info.adUnitIdentifier = "unit-rewarded";
  info.format = "REWARDED";
  ads->RevenuePaid(AdFormat::Rewarded, info);
  ads->Hidden(AdFormat::Rewarded, "unit-rewarded");
  ads->LoadFailed(AdFormat::Interstitial, "unit-inter");
  // The listener refers to the local vector, so it is removed before the test ends.
  engine::Trace::RemoveListener(listener);
  EXPECT_EQ(seen, (std::vector<std::string>{"request APP_OPEN unit-app-open", "request INTER unit-inter",
                                            "request REWARDED unit-rewarded", "load REWARDED unit-rewarded",
                                            "show REWARDED unit-rewarded", "reward REWARDED unit-rewarded",
                                            "revenue REWARDED unit-rewarded", "close REWARDED unit-rewarded",
                                            "request REWARDED unit-rewarded", "load_failed INTER unit-inter"}));
}

TEST_F(AdsControllerTest, TheAttributionTokenIsLoggedMasked) {
  engine::LogCapture log;
  MakeInitialized();
  // Thirteen stars and the last four characters make 17, the length of the configured token. The
  // attribution service itself still receives the token unmasked.
  EXPECT_TRUE(log.Contains("Initialize Adjust *************abcd"));
  EXPECT_FALSE(log.Contains("secret-token"));
  ASSERT_TRUE(attribution->config().has_value());
  EXPECT_EQ(attribution->config()->appToken, "secret-token-abcd");
}

// The id is never delivered, so the SDK does not start. Callers must still get an immediate false,
// or they would wait for an ad that cannot come.
TEST_F(AdsControllerTest, WithoutTheAdvertisingIdNothingLoadsAndEveryShowAnswersFalse) {
  Make();
  Frames(30);
  Answers inter, rewarded;
  controller->ShowInterstitial(inter.Callback());
  controller->ShowRewarded(rewarded.Callback());
  EXPECT_EQ(inter.got, std::vector<bool>{false});
  EXPECT_EQ(rewarded.got, std::vector<bool>{false});
  // Empty means that no load, banner or show reached the network at all.
  EXPECT_TRUE(ads->calls.empty());
}

}  // namespace
}  // namespace game::test
