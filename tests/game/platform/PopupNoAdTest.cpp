/*
 * Shows the "no ad" notice and samples its text's opacity and height after fixed stretches of
 * simulated time. The helpers turn seconds into engine frames and read the single instance, so a
 * test must call Show before it asks for either value. The second test shows the notice again and
 * expects the same object, started from the beginning.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/platform/PopupNoAd.h"
#include "tests/game/platform/PlatformFixture.h"

namespace game::test {
namespace {

class PopupNoAdTest : public PlatformFixture {
 protected:
  // Adding a half rounds to the nearest frame: 0.25 s is 15 frames even if the division comes out
  // slightly below 15.
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
  int Notices() {
    int n = 0;
    // The comparison adds one for each object with that name.
    for (engine::GameObject* go : engine().AllObjects()) n += go->name == "NoAdCanvas";
    return n;
  }
  float Alpha() { return PopupNoAd::instance()->txtNoAd->color.a; }
  float Y() { return PopupNoAd::instance()->txtNoAd->transform()->localPosition().y; }
};

TEST_F(PopupNoAdTest, RisesFadesInHoldsAndFadesOut) {
  PopupNoAd::Show();
  ASSERT_NE(PopupNoAd::instance(), nullptr);
  EXPECT_TRUE(PopupNoAd::instance()->gameObject()->isPersistent()) << "the notice survives scene loads";
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FLOAT_EQ(Y(), 0);
  Seconds(0.25f);
  EXPECT_GT(Alpha(), 0.1f);
  EXPECT_LT(Alpha(), 1);
  // Now 0.55 s in, with the rise and the fade-in both finished.
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_FLOAT_EQ(Y(), 100);
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(Alpha(), 1) << "held for a second";
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(PopupNoAdTest, ASecondShowReplaysTheSameNotice) {
  PopupNoAd::Show();
  PopupNoAd* first = PopupNoAd::instance();
  Seconds(2);
  PopupNoAd::Show();
  EXPECT_EQ(PopupNoAd::instance(), first);
  EXPECT_EQ(Notices(), 1);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FLOAT_EQ(Y(), 0);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(Alpha(), 1);
}

}  // namespace
}  // namespace game::test
