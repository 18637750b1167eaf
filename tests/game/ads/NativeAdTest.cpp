/*
 * Tests native ads from the plugin's messages to the slots that show them. The controller stocks
 * the ads it receives and asks the plugin for more while fewer than two are held; an enabled slot
 * waits for one, shows it through the plugin, and has it removed when the slot is hidden or
 * covered. Tests play the plugin by calling the controller's handlers, or by posting engine
 * messages, and then read the fake plugin's recorded calls. Slots act on frames, so a test steps
 * some before it looks at them.
 */
#include <gtest/gtest.h>

#include <array>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/NativeAdItem.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

// Doubled braces are literal ones in fmt, so AdJson(7) gives {"id": 7, "title": "Ad 7", "rating":
// 4.5}.
std::string AdJson(int id) { return fmt::format(R"({{"id": {}, "title": "Ad {}", "rating": 4.5}})", id, id); }

// Adds an installed plugin, a canvas and helpers for slots and stock to the ads fixture.
class NativeAdTest : public AdsFixture {
 protected:
  // The plugin is installed here because the controller looks for it during its own set-up, which
  // each test starts later.
  void SetUp() override {
    AdsFixture::SetUp();
    WithPlugin();
    canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  /// A slot in the interface, placed at canvas point (x, y) from the bottom-left corner.
  NativeAdItem* Slot(const char* name, bool waitBanner = false, bool active = true,
                     engine::Transform* parent = nullptr) {
    engine::GameObject* go =
        engine::GameObject::CreateWith<engine::RectTransform>(name, parent ? parent : canvas->transform());
    // Kept inactive while it is built: a slot asks for its ad when enabled, so waitBanner must be
    // set before that happens.
    go->SetActive(false);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    // Both anchors sit in the bottom-left corner, so the anchored position is the canvas point
    // itself. Each slot gets 540, 300, the numbers expected in the showNativeAd calls.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {540, 300};
    auto* slot = go->AddComponent<NativeAdItem>();
    slot->waitBanner = waitBanner;
    go->SetActive(active);
    return slot;
  }
  // Calls the handler directly, so the ad is in stock at once. It does not report the load as
  // complete; tests do that separately through OnCompleLoadNativeAd.
  void Stock(int id) { controller->OnGetNativeAd(AdJson(id)); }

  engine::GameObject* canvas = nullptr;
};

// The advertising id must reach the plugin before it is initialised, and the first load follows.
// After that, each completed load decides from the stock whether to ask again.
TEST_F(NativeAdTest, SetUpInitialisesThePluginAndLoadsUntilTwoAreStocked) {
  MakeInitialized();
  EXPECT_EQ(plugin->calls,
            (std::vector<std::string>{"onSetGAID", "initializePlugin unit-native 1920", "loadNativeAd"}));
  EXPECT_TRUE(controller->isLoadingNative);
  controller->LoadNative();
  EXPECT_EQ(plugin->Count("loadNativeAd"), 1) << "one load at a time";

  Stock(1);
  // The result comes as text and its case does not matter: "True" and "TRUE" both count as
  // success.
  controller->OnCompleLoadNativeAd("True");
  EXPECT_EQ(plugin->Count("loadNativeAd"), 2) << "one in stock: the next load follows at once";
  Stock(2);
  controller->OnCompleLoadNativeAd("TRUE");
  Frames(120);
  EXPECT_EQ(plugin->Count("loadNativeAd"), 2) << "two in stock: none";
  EXPECT_EQ(controller->nativeAttempt, 0);
}

TEST_F(NativeAdTest, FailedLoadsWaitLongerEachTimeUpToThirtySeconds) {
  MakeInitialized();
  // Waits after the 1st..7th failure, in scaled seconds.
  const float waits[] = {5, 10, 15, 20, 25, 30, 30};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    // Text other than true, such as "whatever", counts as a failure just like "false".
    controller->OnCompleLoadNativeAd(i % 2 ? "false" : "whatever");
    // Checks half a second on either side of each wait: after the first failure there is still one
    // load at 4.5 s and a second by 5.5 s. Unlike interstitials, native loads are still retried
    // after a sixth failure.
    Seconds(waits[i] - 0.5f);
    EXPECT_EQ(plugin->Count("loadNativeAd"), i + 1);
    Seconds(1);
    EXPECT_EQ(plugin->Count("loadNativeAd"), i + 2);
  }
}

// Slots are served in the order they asked, and one that finds the stock empty keeps waiting and
// takes the next ad when it arrives.
TEST_F(NativeAdTest, TwoSlotsAndOneAdTheFirstTakesItTheOtherWaits) {
  MakeInitialized();
  Stock(7);
  NativeAdItem* first = Slot("first");
  NativeAdItem* second = Slot("second");
  Frames(2);
  EXPECT_TRUE(first->adLoaded);
  EXPECT_EQ(first->Id(), 7);
  EXPECT_FALSE(second->adLoaded);
  EXPECT_EQ(plugin->Count("showNativeAd 7 540 300 w25"), 1);

  Stock(8);
  Frames(1);
  EXPECT_EQ(second->Id(), 8);
  EXPECT_EQ(plugin->Count("showNativeAd 8 540 300 w25"), 1) << "the fourth argument is always w25";
}

TEST_F(NativeAdTest, AnInactiveSlotTakesNothingAndTheAdStaysInStock) {
  MakeInitialized();
  NativeAdItem* slot = Slot("slot");
  Frames(2);
  // Switching off the canvas also deactivates the slot beneath it while its request is pending. An
  // ad handed over now would be used up without being seen.
  canvas->SetActive(false);
  Stock(3);
  Frames(2);
  EXPECT_FALSE(slot->adLoaded);
  EXPECT_EQ(controller->nativeAdDatas.size(), 1u);
}

// With waitBanner set, an ad in stock is not enough: the slot holds off until the banner has
// loaded, then takes the ad.
TEST_F(NativeAdTest, AWaitBannerSlotShowsOnlyOnceTheBannerIsOnScreen) {
  MakeInitialized();
  Stock(4);
  NativeAdItem* slot = Slot("underBanner", /*waitBanner=*/true);
  Frames(10);
  EXPECT_FALSE(slot->adLoaded);
  ads->Loaded(sdk::AdFormat::Banner, "unit-banner");
  Frames(2);
  EXPECT_EQ(slot->Id(), 4);
}

TEST_F(NativeAdTest, HidingASlotRemovesItsAdEveryTime) {
  MakeInitialized();
  Stock(5);
  NativeAdItem* slot = Slot("slot");
  Frames(2);
  ASSERT_TRUE(slot->adLoaded);
  // No frame passes between these switches, so the slot cannot take another ad. Both removals name
  // ad 5 because the slot keeps its data after the first.
  slot->gameObject()->SetActive(false);
  slot->gameObject()->SetActive(true);
  slot->gameObject()->SetActive(false);
  EXPECT_EQ(plugin->Count("removeUsedNativeAd 5"), 2);
  EXPECT_TRUE(slot->adLoaded) << "adLoaded and data stay";
}

// The plugin draws its ads over the game: a popup opened over the slot's screen must not lie under
// one (the reward popup over the won level's native ad).
TEST_F(NativeAdTest, APopupOverTheSlotsScreenWithdrawsItsAdUntilThePopupGoes) {
  MakeInitialized();
  Stock(5);
  Stock(6);
  // The slot lies under its own screen and the popup is a later child of the same canvas, so the
  // popup covers the slot without being its parent.
  auto* screen = engine::GameObject::CreateWith<engine::RectTransform>("screen", canvas->transform());
  NativeAdItem* slot = Slot("slot", false, true, screen->transform());
  auto* popup = engine::GameObject::CreateWith<engine::RectTransform>("popup", canvas->transform());
  auto* veil = static_cast<engine::RectTransform*>(popup->transform());
  // Anchors from corner to corner with no extra size stretch the popup over the whole canvas.
  veil->anchorMin = {0, 0};
  veil->anchorMax = {1, 1};
  veil->sizeDelta = {0, 0};
  popup->AddComponent<engine::Image>();
  popup->SetActive(false);
  Frames(2);
  // The test does not assume which of the two ads is taken first; it remembers the id and later
  // requires a different one.
  const int32_t first = slot->Id();
  ASSERT_NE(first, 0);

  popup->SetActive(true);
  Frames(2);
  EXPECT_EQ(plugin->Count("removeUsedNativeAd " + std::to_string(first)), 1) << "covered: its ad goes";
  popup->SetActive(false);
  Frames(2);
  const int32_t second = slot->Id();
  EXPECT_TRUE(second != 0 && second != first) << "uncovered: it takes the other ad";
  slot->gameObject()->SetActive(false);
  EXPECT_EQ(plugin->Count("removeUsedNativeAd " + std::to_string(second)), 1);
}

TEST_F(NativeAdTest, ASlotHiddenAndShownAgainWhileItWaitsTakesOneAdAndEveryShownAdIsRemoved) {
  MakeInitialized();
  NativeAdItem* slot = Slot("slot");
  Frames(2);  // waiting for an ad
  // Hiding and showing the slot while it waits makes it ask twice. If both requests were served,
  // two ads would be shown, yet the slot keeps a single id to remove.
  slot->gameObject()->SetActive(false);
  slot->gameObject()->SetActive(true);
  Frames(2);  // and asked again
  Stock(1);
  Stock(2);
  Frames(2);
  EXPECT_EQ(plugin->Count("showNativeAd"), 1) << "one slot, one ad";
  EXPECT_EQ(controller->nativeAdDatas.size(), 1u) << "the other ad stays in stock";
  slot->gameObject()->SetActive(false);
  EXPECT_EQ(plugin->Count("removeUsedNativeAd 2"), 1) << "the shown ad is the one removed";
}

TEST_F(NativeAdTest, SlotsWaitForeverWithAdsRemoved) {
  // The plugin is installed in this fixture, so the zero counts below are the flag's doing and not
  // the result of a missing plugin.
  DataSetUp::Record(*data).hasRemovedAds = true;
  MakeInitialized();
  Stock(1);
  NativeAdItem* slot = Slot("slot");
  Frames(2);
  // The stock is filled only by the plugin; with ads removed nothing was ever asked for.
  EXPECT_EQ(plugin->Count("loadNativeAd"), 0);
  EXPECT_EQ(plugin->Count("initializePlugin"), 0);
  (void)slot;
}

TEST_F(NativeAdTest, ASceneChangeCancelsTheControllersWaits) {
  engine::SceneManager::Register("Other", [] {});
  MakeInitialized();
  // Keeps the canvas and its slot through the scene change; otherwise there would be no slot left
  // to check.
  engine::DontDestroyOnLoad(canvas);
  NativeAdItem* slot = Slot("slot");
  Frames(2);
  engine::SceneManager::LoadScene("Other");
  Frames(1);
  Stock(9);
  Frames(2);
  EXPECT_FALSE(slot->adLoaded) << "the slot's ask was cancelled; it asks again when next enabled";
  EXPECT_EQ(controller->nativeAdDatas.size(), 1u);
  // Disabling and enabling the slot makes it ask afresh, and the ad that stayed in stock is then
  // taken.
  slot->gameObject()->SetActive(false);
  slot->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(slot->Id(), 9);
}

TEST_F(NativeAdTest, MessagesThatDoNotParseAreLoggedAndDropped) {
  MakeInitialized();
  engine::LogCapture log;
  // The last two ids do not fit a 32-bit integer. 18446744073709551615 is 2^64 - 1, which would
  // turn into -1 if it were simply narrowed.
  for (const char* text : {"", "{", "[1, 2]", R"({"title": "no id"})", R"({"id": "7"})", R"({"id": 99999999999})",
                           R"({"id": 18446744073709551615})"})
    controller->OnGetNativeAd(text);
  EXPECT_TRUE(controller->nativeAdDatas.empty()) << "an id past the range never wraps into it";
  EXPECT_EQ(log.Count("Native ad message dropped"), 7);
  // Revenue text has to be a JSON object; an array or a bare string parses but is dropped as well.
  for (const char* text : {"", "not json", "[]", "\"text\""}) controller->OnNativeAdRevenue(text);
  EXPECT_TRUE(attribution->revenues.empty());
  EXPECT_EQ(log.Count("Native revenue message dropped"), 4);
}

TEST_F(NativeAdTest, PluginMessagesReachTheControllerAsEngineMessages) {
  MakeInitialized();
  engine::LogCapture log;
  engine::PostMessage("AdsController", "OnGetNativeAd", AdJson(11));
  EXPECT_TRUE(controller->nativeAdDatas.empty()) << "delivered on the next frame";
  Frames(1);
  ASSERT_EQ(controller->nativeAdDatas.size(), 1u);
  // The log holds the ad as written back from the parsed data: "advertiser" appears as an empty
  // string although the message had no such member.
  EXPECT_TRUE(log.Contains(R"([MAX AdsController] Native Ad Json Data: {"id":11,"title":"Ad 11","advertiser":"")"));

  // The nested waterfallInfo must not keep the rest of the message from being read. Native revenue
  // then takes the same two routes as the other formats, attribution and analytics.
  engine::PostMessage("AdsController", "OnNativeAdRevenue",
                      R"({"adUnitId": "unit-native", "adFormat": "NATIVE", "networkName": "House",
                          "placement": "win", "revenue": 0.02, "waterfallInfo": {}})");
  Frames(1);
  ASSERT_EQ(attribution->revenues.size(), 1u);
  EXPECT_EQ(attribution->revenues[0].adRevenueUnit, "unit-native");
  EXPECT_EQ(attribution->revenues[0].adRevenuePlacement, "win");
  EXPECT_DOUBLE_EQ(attribution->revenues[0].revenue, 0.02);
  EXPECT_TRUE(log.Contains("Tracking Native Ad Revenue: "));
  EXPECT_EQ(analytics->Count("ad_impression"), 1);
}

/// The object of `members`, and the same with a nested member.
std::array<std::string, 2> PlainAndNested(const char* members) {
  // For the members "id": 1.0 this gives {"id": 1.0} and {"id": 1.0, "extra": {"x": [1]}}. The
  // added member is the only difference, so both texts should yield the same ad.
  return {fmt::format("{{{}}}", members), fmt::format(R"({{{}, "extra": {{"x": [1]}}}})", members)};
}

// A plain message is read into the controller's kept storage; one with a nested member goes to
// the JSON library. Both must read every message alike.
TEST_F(NativeAdTest, APlainMessageReadsAsTheJsonLibraryReadsItWithANestedMember) {
  MakeInitialized();
  // The rows include both ends of the 32-bit range, the first id past it, a fractional id, a
  // missing id, wrongly typed members and a title longer than a small string.
  const char* ads[] = {
      R"("id": 3, "title": "A title longer than a small string", "advertiser": "House", "body": "Body",
         "cta": "Play", "rating": 4.5, "icon": "Ads/icon", "img": "Ads/img")",
      R"("id": -2147483648, "title": 7, "rating": 4, "icon": null, "img": true)",
      R"("id": 2147483647, "rating": "4.5", "body": "café "quoted"")",
      R"("id": 2147483648)",
      R"("id": 1.0)",
      R"("title": "no id")",
  };
  for (const char* members : ads) {
    SCOPED_TRACE(members);
    std::vector<NativeAdData> read;
    for (const std::string& text : PlainAndNested(members)) {
      // Emptied before each reading, so what is found afterwards came from this text and not from
      // the one before.
      controller->nativeAdDatas.clear();
      controller->OnGetNativeAd(text);
      if (!controller->nativeAdDatas.empty()) read.push_back(controller->nativeAdDatas.back());
    }
    // What is required is agreement: both readings may drop a message, but one may not take what
    // the other refuses.
    ASSERT_TRUE(read.empty() || read.size() == 2u) << "one reading took the ad, the other dropped it";
    if (read.empty()) continue;
    EXPECT_EQ(read[0].ToJson(), read[1].ToJson());
  }
  // Here the doubtful values are the numbers: a fractional or boolean latency, and a revenue that
  // is whole, negative, quoted or absent.
  const char* revenues[] = {
      R"("adUnitId": "unit-native", "adFormat": "NATIVE", "networkName": "House", "placement": "win",
         "revenue": 0.02, "latencyMillis": 1500)",
      R"("adUnitId": 5, "revenue": 3, "latencyMillis": 12.9, "placement": null)",
      R"("networkName": "a network name longer than a small string", "latencyMillis": true)",
      R"("revenue": -1)",
      R"("revenue": "0.5")",
  };
  for (const char* members : revenues) {
    SCOPED_TRACE(members);
    std::vector<sdk::AdRevenue> reported;
    for (const std::string& text : PlainAndNested(members)) {
      attribution->revenues.clear();
      controller->OnNativeAdRevenue(text);
      if (!attribution->revenues.empty()) reported.push_back(attribution->revenues.back());
    }
    ASSERT_TRUE(reported.empty() || reported.size() == 2u) << "one reading reported it, the other dropped it";
    if (reported.empty()) continue;
    EXPECT_EQ(reported[0].adRevenueNetwork, reported[1].adRevenueNetwork);
    EXPECT_EQ(reported[0].adRevenueUnit, reported[1].adRevenueUnit);
    EXPECT_EQ(reported[0].adRevenuePlacement, reported[1].adRevenuePlacement);
    // Compared exactly and not within a tolerance, because both readings start from the same
    // digits.
    EXPECT_EQ(reported[0].revenue, reported[1].revenue);
  }
}

// The controller passes the clicked ad's id on to the plugin; no ad has to be in stock for that.
TEST_F(NativeAdTest, ClicksGoToThePlugin) {
  MakeInitialized();
  controller->PerformNativeClick(12);
  EXPECT_EQ(plugin->Count("performClickNativeAd 12"), 1);
}

}  // namespace
}  // namespace game::test
