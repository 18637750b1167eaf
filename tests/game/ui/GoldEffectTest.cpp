// The gold effects of the interface controller: the coin burst and flight, and the counter's count.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/objects/SmartPool.h"
#include "tests/game/ui/TopbarFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

// Drives the gold effects frame by frame on the running game and compares what the screen shows
// with values worked out by hand. The tests put gold in the save data and start a count or a coin
// flight on the interface controller. They then step frames and read the counter's text, the
// coins' positions and the recorded vibrations. The flight tests join both effects: the flight's
// callback pays the gold and starts the count, as a real reward does. Frame limits assume 60
// frames a second.
constexpr int kFramesPerSecond = 60;
constexpr int kCoins = 10;
// The furthest a coin may stand from the start on each axis during the burst, in canvas units
// rather than pixels.
constexpr float kBurstRange = 50;

class GoldEffectTest : public TopbarFixture {
 protected:
  // The screen size is set before the game starts, so the interface is laid out for it from its
  // first frame. Vibrations are switched on in the save because the tests count one for each
  // landing.
  void StartOnScreen(int width, int height) {
    engine::Screen::SetSize(width, height);
    StartGame();
    Frames(1);
    DataSetUp::Record(Data()).vibrations = true;
  }

  /// The gold goes from `from` to `to` as a payment does, in one assignment after the first.
  void ChangeGold(int from, int to) {
    Data().SetGold(from);
    Data().SetGold(to);
  }

  /// A paying button under the interface, `scale` times its authored size.
  engine::RectTransform* PayButton(float scale) {
    auto* rt = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>("payBtn", Ui().transform())->transform());
    rt->sizeDelta = {300, 120};
    rt->anchoredPosition = {100, -400};
    rt->SetLocalScale({scale, scale, 1});
    // Callers hand the button to SpawnGold() without running a frame first, so its layout is
    // resolved here.
    rt->Resolve();
    return rt;
  }

  // Lists direct children only and skips inactive ones. The pointers own nothing; they stay usable
  // after a landing because coins return to the pool instead of being destroyed.
  std::vector<engine::GameObject*> CoinsUnder(engine::Transform* parent) {
    std::vector<engine::GameObject*> coins;
    for (engine::Transform* child : parent->children())
      if (child->gameObject()->activeSelf()) coins.push_back(child->gameObject());
    return coins;
  }

  // World positions are in pixels, so offsets are divided by this before they meet kBurstRange: at
  // a factor of 0.5, a coin 25 pixels away is 50 units away.
  float PixelsPerCanvasUnit() { return engine::Engine::Get().FindObjectOfType<engine::Canvas>()->scaleFactor(); }

  int Vibrations() {
    int count = 0;
    for (const auto& e : Events("vibrate")) {
      EXPECT_EQ(e.at("ms").get<int>(), 50);
      ++count;
    }
    return count;
  }
};

TEST_F(GoldEffectTest, TheCounterCountsFromTheGoldBeforeToTheGoldNowInHalfASecond) {
  StartOnScreen(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
  struct Case {
    int from, to;
  };
  // Balances past 2^24, where a float counter's step is lost in its rounding, count as small ones do.
  const Case cases[] = {{0, 100},
                        {100, 0},
                        {100, 200},
                        {200, 100},
                        {100, 201},
                        {0, 5},
                        {0, 1000000},
                        {16777216, 16777217},
                        {2000000000, 2000000050}};
  // The counter already shows the new gold when the effect starts, so the count cannot take its
  // start from the text; it comes from the gold before the last assignment.
  engine::Text* counter = Topbar().GetGoldTxt();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    ChangeGold(c.from, c.to);
    EXPECT_EQ(counter->text, std::to_string(c.to)) << "the bar shows the new gold at once";

    int calls = 0;
    std::vector<int> shown;
    Ui().PlayChangeGoldEffect(counter, [&] { ++calls; });
    // Read before any frame runs, because the call itself makes the first step. That is why entry
    // k is compared with k + 1 steps below.
    shown.push_back(std::stoi(counter->text));
    // The limit of one second turns a count that never ends into a failed assertion instead of a
    // hang.
    for (int frame = 0; frame < kFramesPerSecond && calls == 0; ++frame) {
      Frames(1);
      shown.push_back(std::stoi(counter->text));
    }
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(shown.back(), c.to);

    // At 60 frames a second the step is |to - from| / 30: the shown value is the truncated
    // counter, one step more each frame, and never beyond the target.
    const bool rising = c.from < c.to;
    const double step = std::abs(c.to - c.from) * 2.0 / kFramesPerSecond;
    for (size_t k = 0; k < shown.size(); ++k) {
      const double ideal = c.from + (rising ? 1 : -1) * step * static_cast<double>(k + 1);
      // The ideal value is held at the target. From 100 to 201 the step is 101 / 30 = 3.37, so
      // entry 0 is 103.37 and shows 103, and entry 29 reaches 201.
      const double expected = rising ? std::min<double>(ideal, c.to) : std::max<double>(ideal, c.to);
      // The frame time is counted in whole microseconds: a step is off by at most 2e-5 of itself.
      EXPECT_NEAR(shown[k], expected, 1.0 + step * 2e-5 * static_cast<double>(k + 1)) << "frame " << k;
      // The tolerance above would let a value one past the target through, so overshoot is ruled
      // out separately.
      EXPECT_TRUE(rising ? shown[k] <= c.to : shown[k] >= c.to) << "frame " << k << " shows " << shown[k];
    }
    // Thirty steps, the first in the calling frame, and one more frame for the callback give 31
    // entries; the bounds leave one either way.
    EXPECT_GE(shown.size(), 30u);
    EXPECT_LE(shown.size(), 32u) << "about half a second";

    Frames(5);
    EXPECT_EQ(counter->text, std::to_string(c.to));
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(GoldEffectTest, CountingAHundredToTwoHundredShowsEachFramesValue) {
  StartOnScreen(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
  ChangeGold(100, 200);
  engine::Text* counter = Topbar().GetGoldTxt();
  bool done = false;
  Ui().PlayChangeGoldEffect(counter, [&] { done = true; });
  // Steps of 3.33 from 100, truncated: every third step lands on a whole ten, the thirtieth on 200.
  const std::vector<std::string> expected = {"103", "106", "110", "113", "116", "120", "123", "126", "130", "133",
                                             "136", "140", "143", "146", "150", "153", "156", "160", "163", "166",
                                             "170", "173", "176", "180", "183", "186", "190", "193", "196", "200"};
  for (size_t frame = 0; frame < expected.size(); ++frame) {
    // Checked before the frame runs, so entry 0 is the step made inside the call. The callback is
    // still pending even when the text already reads 200.
    EXPECT_EQ(counter->text, expected[frame]) << "frame " << frame;
    EXPECT_FALSE(done) << "frame " << frame;
    Frames(1);
  }
  EXPECT_EQ(counter->text, "200");
  EXPECT_TRUE(done) << "the frame after the last step ends the count";
}

TEST_F(GoldEffectTest, UnchangedGoldEndsTheCountAtOnce) {
  StartOnScreen(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
  ChangeGold(150, 150);
  engine::Text* counter = Topbar().GetGoldTxt();
  // A text that matches neither value proves that the effect writes the gold even when there is
  // nothing to count.
  counter->text = "stale";
  int calls = 0;
  Ui().PlayChangeGoldEffect(counter, [&] { ++calls; });
  EXPECT_EQ(calls, 1) << "in the calling frame";
  EXPECT_EQ(counter->text, "150");
  Frames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(GoldEffectTest, NoCoinsMeansNothingFliesAndTheCallbackNeverRuns) {
  StartOnScreen(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
  engine::RectTransform* start = PayButton(1);
  int calls = 0;
  // The callback belongs to the landing of coin 0, so with no coins nothing is left to run it.
  Ui().SpawnGold(start, Topbar().GetGoldTxt()->transform(), 1, 0, [&] { ++calls; });
  Frames(3 * kFramesPerSecond);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(CoinsUnder(start).empty());
  EXPECT_EQ(Vibrations(), 0);
  // The pool may not exist yet, which is as good as one that has numbered no coin.
  const Pool* pool = SmartPool::Instance()->PoolOf(GoldPrefab());
  EXPECT_TRUE(pool == nullptr || pool->nextId == 0) << "no coin was even made";
}

struct FlightCase {
  int screenWidth, screenHeight;
  float startScale;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FlightCase; failures then name the screen instead of dumping bytes.
void PrintTo(const FlightCase& c, std::ostream* os) {
  *os << c.screenWidth << " x " << c.screenHeight << " screen, start scaled " << c.startScale;
}

class CoinFlightTest : public GoldEffectTest, public ::testing::WithParamInterface<FlightCase> {};

// A half-size phone screen, and a paying button caught in its pop-in.
INSTANTIATE_TEST_SUITE_P(Screens, CoinFlightTest,
                         ::testing::Values(FlightCase{540, 960, 1}, FlightCase{1080, 1920, 1.2f}));

TEST_P(CoinFlightTest, TenCoinsBurstAroundTheStartFlyToTheCounterAndGoBackToThePool) {
  const FlightCase& c = GetParam();
  StartOnScreen(c.screenWidth, c.screenHeight);
  Data().SetGold(40);
  engine::RectTransform* start = PayButton(c.startScale);
  engine::Transform* des = Topbar().GetGoldTxt()->transform();
  engine::Text* counter = Topbar().GetGoldTxt();
  const float ppu = PixelsPerCanvasUnit();

  int calls = 0, paid = 0;
  bool firstLanded = false;
  auto pay = [&] {
    // What every payer does: one assignment of the new gold, then the count.
    ++calls;
    // Coin 0 is looked up under the start, so the callback has to run before that coin leaves for
    // the pool; otherwise the lookup gives null and firstLanded stays false.
    engine::Transform* zero = start->Find("0");
    const engine::Vec3 at = zero ? zero->position() : engine::Vec3{}, to = des->position();
    firstLanded = zero && engine::Vec2::Distance({at.x, at.y}, {to.x, to.y}) < 0.5f;
    Data().SetGold(Data().Gold() + 50);
    Ui().PlayChangeGoldEffect(counter, [&] { ++paid; });
  };
  Ui().SpawnGold(start, des, 1, kCoins, pay);

  // Taken before any frame, since all ten coins must exist as soon as SpawnGold() returns.
  std::vector<engine::GameObject*> coins = CoinsUnder(start);
  ASSERT_EQ(coins.size(), static_cast<size_t>(kCoins));
  for (int i = 0; i < kCoins; ++i) EXPECT_TRUE(start->Find(std::to_string(i))) << "coin " << i;

  const engine::Vec3 origin = start->position();
  float widest = 0;
  // Half a second of burst, then a flight of 0.5 to 1.5 s.
  constexpr int kFirstLanding = kFramesPerSecond, kLastLanding = 2 * kFramesPerSecond;
  int landedAtEnd = 0;
  for (int frame = 1; frame <= 3 * kFramesPerSecond; ++frame) {
    Frames(1);
    const int landed = static_cast<int>(
        std::count_if(coins.begin(), coins.end(), [&](engine::GameObject* coin) { return !coin->activeSelf(); }));
    // Compared every frame, so a vibration that comes early, late or twice fails at the frame
    // where it happens.
    EXPECT_EQ(Vibrations(), landed) << "frame " << frame << ": one 50 ms vibration per landing";
    // The earliest landing is 0.5 + 0.5 s, frame 60, and the latest 0.5 + 1.5 s, frame 120. One
    // frame of slack on each side leaves frames 1 to 58 without a landing and all ten down from
    // frame 122.
    if (frame < kFirstLanding - 1) {
      EXPECT_EQ(landed, 0) << "frame " << frame;
    }
    if (frame > kLastLanding + 1) {
      EXPECT_EQ(landed, kCoins) << "frame " << frame;
    }
    if (frame <= kFramesPerSecond / 2) {
      for (engine::GameObject* coin : coins) {
        const engine::Vec3 p = coin->transform()->position();
        const float ux = (p.x - origin.x) / ppu, uy = (p.y - origin.y) / ppu;
        EXPECT_LE(std::abs(ux), kBurstRange + 0.01f) << "frame " << frame << " coin " << coin->name;
        EXPECT_LE(std::abs(uy), kBurstRange + 0.01f) << "frame " << frame << " coin " << coin->name;
        widest = std::max({widest, std::abs(ux), std::abs(uy)});
      }
    }
    landedAtEnd = landed;
  }
  EXPECT_GT(widest, 20) << "the coins spread out before they fly";
  EXPECT_EQ(landedAtEnd, kCoins);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(firstLanded) << "the callback comes when the coin named 0 reaches the counter";
  // Even if coin 0 lands last, near frame 120, the count from 40 to 90 needs about 31 more frames
  // and ends well before frame 180.
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(counter->text, "90");
  EXPECT_TRUE(CoinsUnder(start).empty()) << "every coin went back to the pool";
  for (engine::GameObject* coin : coins) EXPECT_FALSE(coin->transform()->IsChildOf(start));

  // A second reward reuses the same ten coins, at the template's size.
  Ui().SpawnGold(start, des, 1, kCoins, nullptr);
  std::vector<engine::GameObject*> again = CoinsUnder(start);
  ASSERT_EQ(again.size(), static_cast<size_t>(kCoins));
  for (engine::GameObject* coin : again) {
    EXPECT_NE(std::find(coins.begin(), coins.end(), coin), coins.end()) << coin->name << " is a new object";
    // The start may be scaled by 1.2, so a reused coin must not carry a size left over from its
    // earlier parent or flight.
    EXPECT_EQ(coin->transform()->localScale(), GoldPrefab()->transform()->localScale()) << coin->name;
  }
  // The pool's numbering has not moved past ten, so the second burst made no new coin.
  EXPECT_EQ(SmartPool::Instance()->PoolOf(GoldPrefab())->nextId, kCoins);
  Frames(3 * kFramesPerSecond);
  EXPECT_TRUE(CoinsUnder(start).empty());
}

}  // namespace
}  // namespace game::test
