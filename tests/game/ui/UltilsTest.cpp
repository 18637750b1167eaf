/*
 * Checks the pop-in, pop-out and ready pulse helpers for buttons on a canvas stepped at 60 frames
 * a second, and the clock and store link helpers without any engine. An animation test starts a
 * helper, steps a known time and reads the scale and the active state at chosen moments. Setting
 * the time scale to 0 separates the two kinds of motion: the pops must finish anyway, while the
 * pulse must stand still.
 */
#include "game/ui/Ultils.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "game/data/Settings.h"
#include "tests/game/ui/UiSceneFixture.h"

namespace game::test {
namespace {

using engine::Vec3;

class UltilsTest : public UiSceneFixture {
 protected:
  engine::Transform* MakeBtn() { return MakeImageObject("btn")->transform(); }
};

TEST_F(UltilsTest, ShowBtnActivatesAtScaleZeroOvershootsThenSettlesAtOne) {
  engine::Transform* btn = MakeBtn();
  // Hidden first, so the active state checked below has to come from ShowBtn.
  btn->gameObject()->SetActive(false);
  Ultils::ShowBtn(btn);
  EXPECT_TRUE(btn->gameObject()->activeSelf());
  EXPECT_EQ(btn->localScale(), Vec3(0, 0, 0));

  Seconds(0.2f);
  EXPECT_NEAR(btn->localScale().x, 1.2f, 1e-4f) << "the rise peaks at 1.2 after 0.2 s";
  // Nine more frames after the first twelve make 0.35 s, by which time the fall from 1.2 back to 1
  // is over.
  Seconds(0.15f);
  EXPECT_NEAR(btn->localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(btn->localScale().x, btn->localScale().y) << "the scale stays uniform";
}

TEST_F(UltilsTest, HideBtnWithoutCallbackStaysActiveForTheWholePopThenDeactivates) {
  engine::Transform* btn = MakeBtn();
  // An odd starting scale, so the 1 read straight after the call can only have been set by
  // HideBtn.
  btn->SetLocalScale({0.5f, 0.5f, 0.5f});
  Ultils::HideBtn(btn, nullptr);
  EXPECT_EQ(btn->localScale(), Vec3(1, 1, 1)) << "the pop-out starts from scale 1";

  Seconds(0.25f);
  EXPECT_TRUE(btn->gameObject()->activeSelf()) << "still popping out at 0.25 s";
  EXPECT_GT(btn->localScale().x, 0.0f);
  // Six more frames bring the total to 0.35 s, so the pop-out has to end between 0.25 s and that
  // point.
  Seconds(0.1f);
  EXPECT_FALSE(btn->gameObject()->activeSelf());
  EXPECT_NEAR(btn->localScale().x, 0.0f, 1e-4f);
}

TEST_F(UltilsTest, HideBtnCallsBackOnceWhileTheObjectIsStillActive) {
  engine::Transform* btn = MakeBtn();
  int calls = 0;
  bool activeDuringCallback = false;
  Ultils::HideBtn(btn, [&] {
    ++calls;
    activeDuringCallback = btn->gameObject()->activeSelf();
  });
  Seconds(0.25f);
  EXPECT_EQ(calls, 0);
  // Waits well past the end of the pop, so that a callback fired twice would be counted.
  Seconds(0.5f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(activeDuringCallback) << "the callback runs before the object goes";
  EXPECT_FALSE(btn->gameObject()->activeSelf());
}

TEST_F(UltilsTest, PopsCompleteWhileTheGameIsPaused) {
  engine::Transform* shown = MakeBtn();
  engine::Transform* hidden = MakeBtn();
  int callbacks = 0;
  engine::Time::timeScale = 0;
  Ultils::ShowBtn(shown);
  Ultils::HideBtn(hidden, [&] { ++callbacks; });
  Seconds(0.4f);
  EXPECT_NEAR(shown->localScale().x, 1.0f, 1e-4f);
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  EXPECT_EQ(callbacks, 1);
}

TEST_F(UltilsTest, ReadyPulseRunsOnScaledTimeAndStopsAtScaleOneWhenNotInteractable) {
  engine::GameObject* go = MakeImageObject("ready");
  auto* btn = go->AddComponent<engine::Button>();
  engine::Transform* t = go->transform();

  Ultils::ReadyBtn(btn);
  Seconds(1.0f);
  EXPECT_NEAR(t->localScale().x, 0.9f, 1e-3f) << "down to 0.9 over the first second";
  Seconds(1.0f);
  EXPECT_NEAR(t->localScale().x, 1.0f, 1e-3f) << "and back (yoyo)";
  Seconds(0.5f);
  EXPECT_LT(t->localScale().x, 1.0f) << "it loops on";

  engine::Time::timeScale = 0;
  const float paused = t->localScale().x;
  Seconds(0.5f);
  EXPECT_EQ(t->localScale().x, paused) << "the pulse stops with the game's time";
  // Time must run again before the next check, or a pulse that was never stopped would also look
  // still.
  engine::Time::timeScale = 1;

  btn->interactable = false;
  Ultils::ReadyBtn(btn);
  EXPECT_EQ(t->localScale(), Vec3(1, 1, 1));
  // A scale of 1 alone could be one moment of a running pulse; a count of zero shows that the
  // tween is gone.
  EXPECT_EQ(engine::Tweens::PlayingCount(t), 0);
  Seconds(0.5f);
  EXPECT_EQ(t->localScale(), Vec3(1, 1, 1));
}

TEST(UltilsFormat, ClockFieldsHaveTwoDigitsBelowTen) {
  struct Case {
    int value;
    const char* text;
  };
  // 9 and 10 sit on either side of the padding limit, and 123 shows that longer values are neither
  // cut nor wrapped.
  const Case cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {59, "59"}, {123, "123"}};
  for (const Case& c : cases) EXPECT_EQ(Ultils::FormatNumberTime(c.value), c.text) << c.value;
}

TEST(UltilsStore, StoreLinkIsTheMarketPageOfTheConfiguredIdentifier) {
  const char* ids[] = {"com.tiptoe.game", "org.example.sneak"};
  for (const char* id : ids) {
    Settings::SetApplicationId(id);
    EXPECT_EQ(Ultils::GetUrlGameOnStore(), std::string("market://details?id=") + id);
  }
  // The identifier is shared static state, so it is put back for the tests that follow.
  Settings::Reset();
}

}  // namespace
}  // namespace game::test
