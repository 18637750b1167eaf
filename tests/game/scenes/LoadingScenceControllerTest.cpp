/*
 * Tests how the loading bar, the ad network and the connection together decide when the game
 * opens. The fixture builds a controller with its bar and icon, and each test sets the network's
 * state, advances time and reads the fill, the ads shown and the active scene. The bar waits for
 * the advertising id and then for the network, though for the latter only a limited time; when it
 * is full an ad is tried, and its answer lets the scene in.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/NoInternetCheck.h"
#include "game/scenes/LoadingScenceController.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::test {
namespace {

using sdk::AdFormat;
constexpr float kBarWidth = 800;

// The loading controller over a scriptable ad network; "Gameplay" is a small stand-in scene so
// that the switch is visible without the whole game.
class LoadingScenceControllerTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // The switch to "Gameplay" clears the old scene's objects, so these two must be marked to
    // outlive it.
    engine::DontDestroyOnLoad(data->gameObject());
    engine::DontDestroyOnLoad(firebase->gameObject());
    engine::SceneManager::Register("Gameplay", [this] { ++gameplayBuilds; });
  }

  LoadingScenceController* MakeLoading() {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("LoadingScenceController");
    // The object stays inactive until the bar and icon are assigned, so the controller does not
    // start with null pointers.
    go->SetActive(false);
    auto* loading = go->AddComponent<LoadingScenceController>();
    auto* bar =
        engine::GameObject::CreateWith<engine::RectTransform>("bar", go->transform())->AddComponent<engine::Image>();
    bar->rectTransform()->sizeDelta = {kBarWidth, 60};
    bar->fillAmount = 0;  // as the scene builds it
    auto* icon = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>("icon", go->transform())->transform());
    icon->anchoredPosition = {0, 70};
    loading->loadingScenceBar = bar;
    loading->loadingIcon = icon;
    go->SetActive(true);
    return loading;
  }
  /// The controller's SDK started and its id given, an interstitial or only an app-open ad in stock.
  void StockReadyNetwork(AdFormat format) {
    MakeInitialized();
    // Any format other than Interstitial is stocked under the app-open unit, so pass only these
    // two.
    ads->Loaded(format, format == AdFormat::Interstitial ? "unit-inter" : "unit-app-open");
  }
  bool OnGameplay() const { return engine::SceneManager::GetActiveSceneName() == "Gameplay"; }
  float Fill() const { return loading->loadingScenceBar->fillAmount; }

  LoadingScenceController* loading = nullptr;
  int gameplayBuilds = 0;
};

TEST_F(LoadingScenceControllerTest, TheBarTakesItsTenSecondsEvenWhenTheNetworkIsReadyAtOnce) {
  StockReadyNetwork(AdFormat::Interstitial);
  loading = MakeLoading();
  Seconds(5);
  // Five of the ten seconds give a fill of 0.5, and the icon then stands at 0.5 * 800 = 400.
  EXPECT_NEAR(Fill(), 0.5f, 0.02f);
  EXPECT_NEAR(loading->loadingIcon->anchoredPosition.x, Fill() * kBarWidth, 0.01f);
  EXPECT_FLOAT_EQ(loading->loadingIcon->anchoredPosition.y, 70) << "the icon keeps its height";
  Seconds(4.8f);
  EXPECT_EQ(ads->Count("show", AdFormat::Interstitial), 0) << "no ad before the bar is full";
  // The total goes from 9.8 to 10.1 seconds, so the ad has to appear as the bar passes its end.
  Seconds(0.3f);
  EXPECT_EQ(ads->Count("show", AdFormat::Interstitial), 1);
  EXPECT_FALSE(OnGameplay()) << "the scene waits for the ad's answer";
  ASSERT_NE(loading->gameplayLoad(), nullptr);
  EXPECT_FLOAT_EQ(loading->gameplayLoad()->progress(), 0.9f) << "loaded, activation held";
  ads->Hidden(AdFormat::Interstitial, "unit-inter");
  Frames(2);
  EXPECT_TRUE(OnGameplay());
  EXPECT_EQ(gameplayBuilds, 1);
  EXPECT_EQ(AdsController::Instance(), controller) << "the long-lived controllers survive the switch";
}

TEST_F(LoadingScenceControllerTest, TheBarStartsAfterTenSecondsWhenTheNetworkNeverStarts) {
  // The id is given below but the network is never started, which leaves the time limit as the
  // only way on.
  Make();
  Frames(1);
  controller->OnGetGAID(kGaid);
  loading = MakeLoading();
  Seconds(9.5f);
  EXPECT_FLOAT_EQ(Fill(), 0) << "still waiting for the network";
  // 15 seconds in total: ten spent waiting for the network and five of the bar, hence half full.
  Seconds(5.5f);
  EXPECT_NEAR(Fill(), 0.5f, 0.03f);
}

TEST_F(LoadingScenceControllerTest, NothingMovesUntilTheAdvertisingIdArrives) {
  Make();
  loading = MakeLoading();
  // 30 seconds is longer than the network wait and the bar together, so the wait for the id has no
  // such limit.
  Seconds(30);
  EXPECT_FLOAT_EQ(Fill(), 0);
  controller->OnGetGAID(kGaid);
  Frames(1);
  ads->Start();
  Seconds(5);
  EXPECT_GT(Fill(), 0.4f);
}

TEST_F(LoadingScenceControllerTest, WithNoInterstitialReadyTheAppOpenAdOpensTheGame) {
  StockReadyNetwork(AdFormat::AppOpen);
  loading = MakeLoading();
  // Ten seconds of bar and half a second to spare for the ad call.
  Seconds(10.5f);
  EXPECT_EQ(ads->Count("show", AdFormat::Interstitial), 0);
  EXPECT_EQ(ads->Count("show", AdFormat::AppOpen), 1);
  EXPECT_FALSE(OnGameplay());
  ads->Hidden(AdFormat::AppOpen, "unit-app-open");
  Frames(2);
  EXPECT_TRUE(OnGameplay());
}

TEST_F(LoadingScenceControllerTest, AnAdThatCannotShowStillOpensTheGame) {
  // Initialized, but no ad is reported as loaded, so no Hidden call is needed to let the scene in.
  MakeInitialized();
  loading = MakeLoading();
  Seconds(10.5f);
  EXPECT_TRUE(OnGameplay()) << "nothing in stock: the controller answers at once";
}

TEST_F(LoadingScenceControllerTest, OfflineAtTheEndOfTheBarItWaitsForTheConnection) {
  engine::test::LoopbackServer server;
  server.Set("/probe", 200, "page");
  engine::GameObject* popup = engine::GameObject::Create("noInternetPopup");
  popup->SetActive(false);
  engine::GameObject* go = engine::GameObject::Create("NoInternetCheck");
  go->SetActive(false);
  auto* check = go->AddComponent<NoInternetCheck>();
  check->noInternetPopup = popup;
  // Nothing listens at this address, so the probe fails and the popup's activation shows that the
  // check has noticed.
  check->probeUrl = engine::test::ClosedPortUrl();
  go->SetActive(true);
  StockReadyNetwork(AdFormat::Interstitial);
  loading = MakeLoading();

  ASSERT_TRUE(engine::test::PumpUntil(
      *engine_, [&] { return popup->activeSelf(); }, kDt));
  Seconds(12);
  // One frame short of full: with a step of 1/60 second and a ten-second bar this is 1 - 1/600,
  // about 0.9983. The tolerance is smaller than a frame, so a full bar would fail.
  EXPECT_NEAR(Fill(), 1 - kDt / LoadingScenceController::kBarSeconds, 1e-4f) << "the bar stops at its last frame";
  EXPECT_EQ(ads->Count("show", AdFormat::Interstitial), 0) << "offline: no ad and no game";
  EXPECT_FALSE(OnGameplay());

  // From here the probe reaches the local server; the same loading must then finish and show its
  // ad without being restarted.
  check->probeUrl = server.Url("/probe");
  ASSERT_TRUE(engine::test::PumpUntil(
      *engine_, [&] { return ads->Count("show", AdFormat::Interstitial) == 1; }, kDt));
  EXPECT_TRUE(check->haveInternet);
  ads->Hidden(AdFormat::Interstitial, "unit-inter");
  Frames(2);
  EXPECT_TRUE(OnGameplay());
}

}  // namespace
}  // namespace game::test
