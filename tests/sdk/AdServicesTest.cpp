// The desktop ad services: the local ad network, the native-ad plugin and attribution, driven by
// the engine's frames.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/attribution/LocalAttribution.h"
#include "sdk/nativead/LocalNativeAdPlugin.h"
#include "tests/sdk/TempDir.h"

namespace sdk::test {
namespace {

// Tests the desktop ad services by running an engine frame by frame at a fixed step, so waits are
// simulated time and not wall time. LocalAdsTest holds the engine, a network and a plugin. The
// network's handlers append short words to one event list and the plugin's answers land in an
// Inbox component, so a test acts, runs some frames, then compares what arrived and in which
// order. Answers to a load come on later frames, so a check made straight after the call sees
// none. The attribution, token and inventory tests at the end need no engine.
constexpr float kDt = 1.0f / 60.0f;

// The waits in the tests are worked out from these numbers: start 0.5 s, load 1 s, countdown 3 s,
// or 10 s for a rewarded ad. Changing one means going through the Seconds() calls again.
AdInventory SmallInventory(float fillRate = 1) {
  AdInventory inventory;
  inventory.startSeconds = 0.5f;
  inventory.latencySeconds = 1;
  inventory.fillRate = fillRate;
  inventory.countdownSeconds = 3;
  inventory.rewardedCountdownSeconds = 10;
  inventory.bannerRefreshSeconds = 30;
  // The ad's fields are filled by position, so a field added in the middle of the struct would
  // shift the values after it. Tests read back the headline, the network name and the click
  // address.
  inventory.ads.push_back({"Ads/houseRunner", "Run!", "House", 0.01, "Tiptoe", "Body", "Play", 4.5, "Ads/houseIcon",
                           "https://example.com/ad"});
  return inventory;
}

class LocalAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    // The content directory outlives a test, and one test points it at a temporary folder. Setting
    // it here gives the next test the real content again.
    ASSERT_TRUE(engine::Resources::SetContentDirectory(std::getenv("TIPTOE_CONTENT")));
    engine_ = std::make_unique<engine::Engine>();
  }
  // The network and the plugin go while the engine still exists. The network must also go before
  // the event list its handlers write to: the list is declared later, so member destruction alone
  // would take it away first.
  void TearDown() override {
    network.reset();
    plugin.reset();
    engine_.reset();
  }
  void Seconds(float s) {
    // Rounds to the nearest whole number of frames: 1.2 s gives 72 frames, and Seconds(kDt) gives
    // exactly one. Without the added half, a quotient just under a whole number would lose a
    // frame.
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) engine_->Frame(kDt);
  }
  // May be called again within a test to replace the network. The event list is not cleared here,
  // so it still holds the earlier network's events until LoadOne empties it.
  void Make(AdNetworkScript script = AdNetworkScript::Fill, float fillRate = 1) {
    network = std::make_unique<LocalAdMediation>(SmallInventory(fillRate), script);
    AdHandlers h;
    h.loaded = [this](const std::string&, const AdInfo&) { events.push_back("loaded"); };
    h.loadFailed = [this](const std::string&, const AdError&) { events.push_back("loadFailed"); };
    h.displayFailed = [this](const std::string&, const AdError&, const AdInfo&) { events.push_back("displayFailed"); };
    h.hidden = [this](const std::string&, const AdInfo&) { events.push_back("hidden"); };
    h.rewardReceived = [this](const std::string&, const AdInfo&) { events.push_back("reward"); };
    h.revenuePaid = [this](const std::string&, const AdInfo& info) {
      events.push_back("revenue");
      revenue = info;
    };
    // The three formats share the same handlers, so the list tells what happened but not to which
    // format. Only a payment keeps its AdInfo, in revenue.
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) network->SetHandlers(f, h);
    network->Initialize([this] { events.push_back("started"); });
  }
  /// Starts the network and loads one ad of `format`.
  void LoadOne(AdFormat format) {
    network->Load(format, "unit");
    // The 0.5 s start and the 1 s load run side by side when LoadOne directly follows Make, so 1.2
    // s covers both. Run one after the other they would need 1.5 s.
    Seconds(1.2f);
    ASSERT_TRUE(network->IsReady(format, "unit"));
    // Drops "started" and "loaded", so that a test can compare the whole list with just what its
    // show produced.
    events.clear();
  }

  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<LocalAdMediation> network;
  std::unique_ptr<LocalNativeAdPlugin> plugin;
  std::vector<std::string> events;
  AdInfo revenue;
};

TEST_F(LocalAdsTest, StartsAndLoadsCompleteOnLaterFramesAfterTheirLatency) {
  Make();
  network->Load(AdFormat::Interstitial, "unit");
  EXPECT_TRUE(events.empty()) << "nothing happens inside the call";
  Seconds(0.6f);
  EXPECT_EQ(events, std::vector<std::string>{"started"});
  EXPECT_FALSE(network->IsReady(AdFormat::Interstitial, "unit"));
  // 1.2 s after the call the ad is there, so its latency counts from Load and not from the end of
  // the start at 0.5 s.
  Seconds(0.6f);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "loaded"}));
  EXPECT_TRUE(network->IsReady(AdFormat::Interstitial, "unit"));
}

TEST_F(LocalAdsTest, ScriptedNetworksFailLoadsOrDisplaysOrAreSlow) {
  Make(AdNetworkScript::NoFill);
  network->Load(AdFormat::Interstitial, "unit");
  Seconds(1.2f);
  // Only the last event is compared, because the network's start is in the list as well.
  EXPECT_EQ(events.back(), "loadFailed");

  Make(AdNetworkScript::DisplayFail);
  LoadOne(AdFormat::Interstitial);
  network->Show(AdFormat::Interstitial, "unit");
  Seconds(0.1f);
  // This script lets the load succeed and fails at the show. The exact list also proves that a
  // failed display brings no revenue and no "hidden".
  EXPECT_EQ(events, std::vector<std::string>{"displayFailed"});
  EXPECT_EQ(network->showing(), nullptr);

  Make(AdNetworkScript::Slow);
  network->Load(AdFormat::Interstitial, "unit");
  // The slow script stretches the 1 s latency: nothing is ready after 5 s, but the ad is there by
  // 11 s.
  Seconds(5);
  EXPECT_FALSE(network->IsReady(AdFormat::Interstitial, "unit"));
  Seconds(6);
  EXPECT_TRUE(network->IsReady(AdFormat::Interstitial, "unit"));
}

TEST_F(LocalAdsTest, ARewardedAdGrantsItsRewardOnlyWhenItsCountdownEnds) {
  struct Case {
    const char* name;
    float closeAfter;
    std::vector<std::string> after;
  };
  for (const Case& c : {Case{"closed early", 5, {"revenue", "hidden"}},
                        Case{"watched to the end", 10.5f, {"revenue", "reward", "hidden"}}}) {
    SCOPED_TRACE(c.name);
    Make();
    LoadOne(AdFormat::Rewarded);
    network->Show(AdFormat::Rewarded, "unit");
    ASSERT_NE(network->showing(), nullptr);
    Seconds(c.closeAfter);
    EXPECT_EQ(network->CanClose(), c.closeAfter >= 10);
    // Close works before the countdown ends too. At 5 s of 10 CanClose is false, yet the ad goes
    // and reports "hidden", only without the reward.
    network->Close();
    Seconds(0.1f);
    EXPECT_EQ(events, c.after);
    EXPECT_EQ(network->showing(), nullptr);
  }
}

TEST_F(LocalAdsTest, TheAdIsDrawnOverEverythingWithItsLabelCountdownAndThenTheCloseButton) {
  Make();
  LoadOne(AdFormat::Interstitial);
  network->Show(AdFormat::Interstitial, "unit");
  Seconds(0.1f);
  AdScreen* screen = engine::Engine::Get().FindObjectOfType<AdScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->fullScreen->activeInHierarchy());
  EXPECT_GT(screen->fullScreen->transform()->GetSiblingIndex(), screen->banner->transform()->GetSiblingIndex())
      << "sibling order is draw order: a banner on screen is drawn under the ad";
  EXPECT_EQ(screen->headline->text, "Run!");
  EXPECT_NE(screen->creative->sprite, nullptr);
  // The countdown is rounded up: 0.1 s into the ad 2.9 s are left and the label still reads 3.
  EXPECT_EQ(screen->countdown->text, "3");
  EXPECT_FALSE(screen->closeBtn->gameObject()->activeInHierarchy());
  Seconds(3);
  EXPECT_TRUE(screen->closeBtn->gameObject()->activeInHierarchy());
  // Goes through the button's own listener instead of calling Close on the network, so the wiring
  // between screen and network is tested too.
  screen->closeBtn->onClick.Invoke();
  Seconds(0.1f);
  EXPECT_FALSE(screen->fullScreen->activeInHierarchy());
  EXPECT_EQ(events.back(), "hidden");
}

TEST_F(LocalAdsTest, HeadlessRunsCloseTheAdWhenItsCountdownEnds) {
  Make();
  network->autoClose = true;
  LoadOne(AdFormat::Rewarded);
  network->Show(AdFormat::Rewarded, "unit");
  // Nobody calls Close here. The wait ends just past the 10 s countdown, and the reward must still
  // come before "hidden".
  Seconds(10.2f);
  EXPECT_EQ(events, (std::vector<std::string>{"revenue", "reward", "hidden"}));
}

// As on a phone, the game stands still under a full-screen ad: its scaled time stops from the show
// to the close, while the ad's countdown runs on. The hold never writes the game's time scale, so
// what the game set it to while the ad was up stands after the close (the road gift sets 0 and,
// from a delayed call, 1 again; an app-open ad on a resume can come up between the two).
TEST_F(LocalAdsTest, TheGamesTimeStandsUnderAFullScreenAdAndKeepsTheScaleTheGameGaveIt) {
  struct Case {
    const char* name;
    float before;
    // Empty when the game leaves its scale alone while the ad is up.
    std::optional<float> setUnderTheAd;
    float after;
  };
  const Case cases[] = {
      {"the game's scale untouched", 0.5f, std::nullopt, 0.5f},
      {"the road gift's 0, then its 1 under the ad", 0.0f, 1.0f, 1.0f},
      {"the game stopping its time under the ad", 1.0f, 0.0f, 0.0f},
  };
  Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second case loads under the scale 0.5 left by the first. Its 1.2 s are then only 0.6 s
    // of game time, yet the 1 s latency passes, so loading runs on unscaled time.
    LoadOne(AdFormat::Interstitial);
    engine::Time::timeScale = c.before;
    network->Show(AdFormat::Interstitial, "unit");
    // Taken after the show and compared exactly below: a single frame of game time slipping
    // through under the ad would fail the case.
    const double gameTime = engine::Time::time;
    if (c.setUnderTheAd) engine::Time::timeScale = *c.setUnderTheAd;
    Seconds(3.2f);
    EXPECT_EQ(engine::Time::time, gameTime) << "no game time passes under the ad";
    ASSERT_TRUE(network->CanClose()) << "the countdown ran on unscaled time";
    network->Close();
    EXPECT_EQ(engine::Time::timeScale, c.after);
    Seconds(1);
    // The clock moves again only if the scale after the close is above 0. In the last case the
    // game stopped its own time, and closing the ad must not start it.
    EXPECT_EQ(engine::Time::time > gameTime, c.after > 0);
  }
  // The scale is static and the last case leaves it at 0.
  engine::Time::timeScale = 1;
}

TEST_F(LocalAdsTest, TheBannerLoadsShowsAlongTheBottomAndIsPaidOnScreen) {
  Make();
  // CreateBanner starts the load by itself; no Load call is needed for a banner.
  network->CreateBanner("banner", BannerPosition::BottomCenter);
  Seconds(1.2f);
  EXPECT_EQ(events, (std::vector<std::string>{"started", "loaded"})) << "no impression before it is shown";
  network->ShowBanner("banner");
  Seconds(0.1f);
  AdScreen* screen = engine::Engine::Get().FindObjectOfType<AdScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->banner->activeInHierarchy());
  Seconds(30);
  EXPECT_EQ(events.back(), "revenue");
  EXPECT_EQ(revenue.format, "BANNER");
  EXPECT_EQ(revenue.networkName, "House");
  network->DestroyBanner("banner");
  Seconds(0.1f);
  EXPECT_FALSE(screen->banner->activeInHierarchy());
}

TEST_F(LocalAdsTest, TheInventorysPicturesAreReadWhenTheNetworkStartsNotWhenTheBannerShows) {
  TempDir content;
  std::filesystem::create_directories(content / "sprites/Ads");
  const std::filesystem::path picture = content / "sprites/Ads/ahead.json";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the network reads it.
  std::ofstream(picture) << R"({"size": [40, 20], "shapes": [{"type": "rect", "rect": [0, 0, 40, 20], "color": "#336699"}]})";
  ASSERT_TRUE(engine::Resources::SetContentDirectory(content.path()));
  AdInventory inventory = SmallInventory();
  inventory.ads[0].sprite = "Ads/ahead";
  network = std::make_unique<LocalAdMediation>(inventory);
  // No frame runs between this call and the removal of the file, so the picture has to be read by
  // the time Initialize returns.
  network->Initialize([] {});
  // Gone from the disk before any ad is shown: the banner still has its picture.
  std::filesystem::remove(picture);
  network->CreateBanner("banner", BannerPosition::BottomCenter);
  Seconds(1.2f);
  network->ShowBanner("banner");
  Seconds(0.1f);
  AdScreen* screen = engine::Engine::Get().FindObjectOfType<AdScreen>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->banner->activeInHierarchy());
  ASSERT_NE(screen->bannerPicture->sprite, nullptr);
}

/// Keeps the plugin's messages.
class Inbox : public engine::Behaviour, public engine::MessageReceiver {
  ENGINE_COMPONENT(Inbox)
  bool OnMessage(std::string_view method, const std::string& argument) override {
    // Name and argument are joined by one space. Tests cut off a prefix such as "OnGetGAID " to
    // get at the argument.
    messages.push_back(std::string(method) + " " + argument);
    return true;
  }
  std::vector<std::string> messages;
};

TEST_F(LocalAdsTest, TheNativePluginKeepsItsAdvertisingIdAndServesAds) {
  TempDir dir;
  // The plugin finds its receiver by the object's name, so this name and the one given to
  // SetReceiver must match.
  Inbox* inbox = engine::GameObject::Create("AdsController")->AddComponent<Inbox>();
  plugin = std::make_unique<LocalNativeAdPlugin>(SmallInventory(), dir / "advertising_id.txt");
  plugin->SetReceiver("AdsController");
  plugin->onSetGAID();
  EXPECT_TRUE(inbox->messages.empty());
  Seconds(0.1f);
  ASSERT_EQ(inbox->messages.size(), 1u);
  std::string gaid = inbox->messages[0].substr(std::string("OnGetGAID ").size());
  // 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(gaid.size(), 36u);
  EXPECT_EQ(LocalNativeAdPlugin(SmallInventory(), dir / "advertising_id.txt").AdvertisingId(), gaid)
      << "kept for the next start";

  plugin->initializePlugin("native", 1920);
  plugin->loadNativeAd();
  Seconds(1.2f);
  // The id from before, then the ad, then the completion message: the ad's data arrives ahead of
  // the word that the load is complete.
  ASSERT_EQ(inbox->messages.size(), 3u);
  nlohmann::json ad = nlohmann::json::parse(inbox->messages[1].substr(std::string("OnGetNativeAd ").size()));
  EXPECT_EQ(ad["title"], "Run!");
  EXPECT_EQ(inbox->messages[2], "OnCompleLoadNativeAd True");

  std::string opened;
  engine::Application::SetOpenURLHook([&](const std::string& url) { opened = url; });
  int id = ad["id"];
  plugin->showNativeAd(id, 540, 300, "w25");
  ASSERT_EQ(plugin->cards().size(), 1u);
  plugin->performClickNativeAd(id);
  // Checked with no frame in between: the click opens the address inside the call, while the
  // revenue message is read after some frames.
  EXPECT_EQ(opened, "https://example.com/ad");
  Seconds(0.1f);
  nlohmann::json paid = nlohmann::json::parse(inbox->messages.back().substr(std::string("OnNativeAdRevenue ").size()));
  for (const char* key : {"adUnitId", "adFormat", "networkName", "networkPlacement", "placement", "creativeId",
                          "revenue", "revenuePrecision", "dspName", "latencyMillis", "waterfallInfo"})
    EXPECT_TRUE(paid.contains(key)) << key;
  EXPECT_EQ(paid["adUnitId"], "native");
  plugin->removeUsedNativeAd(id);
  // Removing the same ad twice is allowed; the second call changes nothing.
  plugin->removeUsedNativeAd(id);
  EXPECT_TRUE(plugin->cards().empty());
  engine::Application::SetOpenURLHook(nullptr);
}

// Only the first line of the file counts, with a Windows line end tolerated. If it has the shape
// of an id, the file stays untouched. Otherwise the old file is moved aside under a ".corrupt-"
// name and a new id is written in its place.
TEST_F(LocalAdsTest, TheAdvertisingIdFileIsReadWithABoundAndAShapeAndNeverOverwritten) {
  const std::string kId = "0123abcd-4567-4def-89ab-cdef01234567";
  struct Case {
    const char* name;
    std::optional<std::string> file;  ///< none: no file
    bool keepsTheId;                  ///< the file's id is read; else a new one is made
  };
  const Case cases[] = {
      {"no file", std::nullopt, false},
      {"an id and more lines", kId + "\nkept\n", true},
      {"an id with a Windows line end", kId + "\r\n", true},
      {"an empty first line before other lines", "\n" + kId + "\nkept\n", false},
      {"a first line of 50 MB", std::string(50u << 20, 'a') + "\n", false},
      {"text that is not an id", "hello\n", false},
      {"an id one digit short", kId.substr(1) + "\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::filesystem::path file = dir / "advertising_id.txt";
    // Binary mode writes "\r\n" and "\n" as they stand on every platform, which the comparison of
    // the whole file below relies on.
    if (c.file) std::ofstream(file, std::ios::binary) << *c.file;
    std::string id = LocalNativeAdPlugin(SmallInventory(), file).AdvertisingId();
    EXPECT_TRUE(LocalNativeAdPlugin::IsAdvertisingId(id)) << id.substr(0, 80);
    EXPECT_EQ(id == kId, c.keepsTheId);
    if (c.keepsTheId) {
      EXPECT_EQ(engine::AtomicFile::Read(file), c.file) << "the file is left as it was";
      continue;
    }
    EXPECT_EQ(engine::AtomicFile::Read(file), id + "\n");
    auto perms = std::filesystem::status(file).permissions();
    // Masks out the owner's bits and wants the rest empty: mode 0600 passes, 0644 does not.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << "readable by its owner only";
    if (!c.file) continue;
    std::vector<std::string> aside;
    // rfind with position 0 tests for a prefix; whatever follows ".corrupt-" is left open.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("advertising_id.txt.corrupt-", 0) == 0)
        aside.push_back(engine::AtomicFile::Read(e.path()).value_or(""));
    // Exactly one file, with the full content, even for the 50 MB line that is not accepted as an
    // id. A file that cannot be read would count as empty text and fail here.
    EXPECT_EQ(aside, std::vector<std::string>{*c.file}) << "the damaged file is kept aside whole";
  }
}

TEST_F(LocalAdsTest, TheNetworksScriptReachesNativeLoads) {
  struct Case {
    AdNetworkScript script;
    float secondsToAnswer;
    const char* answer;
  };
  const Case cases[] = {{AdNetworkScript::Fill, 1.2f, "OnCompleLoadNativeAd True"},
                        {AdNetworkScript::NoFill, 1.2f, "OnCompleLoadNativeAd False"},
                        {AdNetworkScript::Slow, 10.2f, "OnCompleLoadNativeAd True"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TempDir dir;
    engine::GameObject* receiver = engine::GameObject::Create("AdsController");
    Inbox* inbox = receiver->AddComponent<Inbox>();
    plugin = std::make_unique<LocalNativeAdPlugin>(SmallInventory(), dir / "advertising_id.txt", c.script);
    plugin->SetReceiver("AdsController");
    plugin->loadNativeAd();
    // Stops 0.4 s before the answer is due to be seen: at 0.8 s for a latency of 1 s, and at 9.8 s
    // for the slow script.
    Seconds(c.secondsToAnswer - 0.4f);
    EXPECT_TRUE(inbox->messages.empty()) << "no answer before the network's latency";
    Seconds(0.4f);
    ASSERT_FALSE(inbox->messages.empty());
    EXPECT_EQ(inbox->messages.back(), c.answer);
    // The plugin goes before the object it reports to. The frame after Destroy lets the removal
    // finish before the next case creates a receiver of the same name.
    plugin.reset();
    engine::Destroy(receiver);
    Seconds(kDt);
  }
}

TEST(LocalAttribution, WritesTheStartWithTheTokenMaskedAndEveryRevenueRecord) {
  TempDir dir;
  LocalAttribution attribution(dir / "attribution.jsonl");
  attribution.Start({"abcdefgh1234", AttributionEnvironment::Production, AttributionLogLevel::Verbose});
  attribution.TrackAdRevenue({"applovin_max_sdk", 0.5, "USD", "House", "unit", "home"});
  // Read while the attribution object is still alive, so both records must have reached the file
  // when their calls return.
  std::ifstream in(dir / "attribution.jsonl");
  std::string start, record, extra;
  std::getline(in, start);
  std::getline(in, record);
  // The failed third read shows that the file holds two lines, one JSON object for each call.
  EXPECT_FALSE(std::getline(in, extra));
  EXPECT_EQ(start, R"({"event":"start","appToken":"********1234","environment":"production","logLevel":"verbose"})");
  EXPECT_EQ(record,
            R"({"event":"ad_revenue","source":"applovin_max_sdk","revenue":0.5,"currency":"USD","network":"House",)"
            R"("adUnit":"unit","placement":"home"})");
}

TEST(MaskToken, KeepsTheLastFourCharacters) {
  EXPECT_EQ(MaskToken("abcdef123456"), "********3456");
  // A token shorter than four characters is masked whole rather than shown.
  EXPECT_EQ(MaskToken("abc"), "***");
  EXPECT_EQ(MaskToken(""), "");
}

// Parsing does not stop at the first problem. It gathers them, each with its path such as
// "ads[0].sprite", and joins them with "; ". A sprite is required for an ad; a missing headline is
// no error.
TEST(AdInventory, AnInventoryReadsWhenEveryFieldHasItsKindAndRange) {
  struct Case {
    const char* text;
    const char* error;  ///< empty: it reads
  };
  const Case cases[] = {
      {R"({"ads": [{"sprite": "Ads/x", "headline": "x", "revenue": 0.5}]})", ""},
      {"[]", "the inventory is not a JSON object"},
      {R"({"ads": []})", "ads: the inventory holds no ad"},
      {R"({"ads": [5]})", "ads[0]: expected an object"},
      {R"({"fillRate": 7, "ads": [{"sprite": "Ads/x"}]})", "fillRate: 7 is outside 0 to 1"},
      {R"({"startSeconds": "1", "ads": [{"sprite": "Ads/x"}]})", "startSeconds: expected a number"},
      {R"({"fillRate": 2, "ads": [{"headline": 5}]})",
       "fillRate: 2 is outside 0 to 1; ads[0].sprite: missing; ads[0].headline: expected a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    std::optional<AdInventory> parsed = AdInventory::Parse(c.text, &error);
    // A value comes back exactly when the error text stays empty; an inventory with a single bad
    // field is refused as a whole.
    EXPECT_EQ(parsed.has_value(), *c.error == '\0');
    EXPECT_EQ(error, c.error);
  }
  auto parsed = AdInventory::Parse(R"({"fillRate": 0.25, "ads": [{"sprite": "Ads/x", "revenue": 0.5}]})");
  ASSERT_TRUE(parsed);
  EXPECT_FLOAT_EQ(parsed->fillRate, 0.25f);
  EXPECT_DOUBLE_EQ(parsed->ads[0].revenue, 0.5);
}

}  // namespace
}  // namespace sdk::test
