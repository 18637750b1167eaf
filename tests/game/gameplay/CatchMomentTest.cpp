// The moment of being seen: the catching frame still shows the cones reaching the cat, then the
// cat freezes for a beat, the view flashes and the camera shakes, all over well before the fail
// popup's moment. And the wind-up's warning sound, at the first frame of every wind-up.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/gameplay/CatchMoment.h"
#include "game/gameplay/ConeOutline.h"
#include "tests/game/gameplay/WatcherFixture.h"

namespace game::test {
namespace {

using engine::AudioEventKind;
using engine::Vec3;

class CatchMomentTest : public WatcherFixture {
 protected:
  void SetUp() override {
    WatcherFixture::SetUp();
    if (HasFatalFailure()) return;
    moment = engine_->FindObjectOfType<CatchMoment>();
    ASSERT_NE(moment, nullptr);
    ASSERT_EQ(moment->heldCones.size(), cones.size()) << "one held picture per cone";
    ASSERT_TRUE(moment->flash);
  }

  /// Runs a look straight at the open road until the cat is caught; true on the catching frame.
  bool PlayUntilCaught() {
    SetSchedule({"0_1_3"});
    enemy->StartEnemyAttack(0, 0);
    return FramesUntil([&] { return static_cast<bool>(gc->HasDetected()); }, 400);
  }

  engine::GameObject* Held(size_t i) const { return moment->heldCones[i].Get(); }
  float FlashAlpha() const { return moment->flash->material.color.a; }

  CatchMoment* moment = nullptr;
};

TEST_F(CatchMomentTest, TheCatchingFrameShowsTheConeOnTheCatAndHoldsItForAlmostHalfASecond) {
  for (size_t i = 0; i < cones.size(); ++i) EXPECT_FALSE(Held(i)->activeSelf()) << "off before any catch";
  ASSERT_TRUE(PlayUntilCaught());

  EXPECT_FALSE(gc->CheckEnermyScan()) << "the cones themselves are off at once";
  // The cat's box (its collider is off now): a ray that reached it ended on its outline.
  constexpr float kOnOutline = 1e-3f;
  const engine::Vec2 centre = player->transform()->position().xy() + playerCollider->offset();
  const engine::Vec2 half = playerCollider->size() * 0.5f + engine::Vec2{kOnOutline, kOnOutline};
  auto onCat = [&](const Vec3& v) {
    return std::abs(v.x - centre.x) <= half.x && std::abs(v.y - centre.y) <= half.y;
  };
  bool reachesCat = false;
  for (size_t i = 0; i < cones.size(); ++i) {
    ASSERT_TRUE(Held(i)->activeSelf());
    const auto& mesh = Held(i)->GetComponent<engine::MeshFilter>()->mesh;
    ASSERT_EQ(mesh, cones[i]->mesh) << "the held picture draws the cone's own fan";
    const auto& edge = Held(i)->transform()->GetChild(0)->GetComponent<engine::MeshFilter>()->mesh;
    EXPECT_EQ(edge, cones[i]->edge->mesh);
    for (const Vec3& v : mesh->vertices()) reachesCat = reachesCat || onCat(v);
  }
  EXPECT_TRUE(reachesCat) << "a ray of the drawn fan ends on the cat";
  EXPECT_FLOAT_EQ(FlashAlpha(), 0) << "the catching frame itself is drawn clean";

  Frames(26);  // 0.43 s
  EXPECT_TRUE(Held(0)->activeSelf());
  Frames(2);  // 0.47 s
  for (size_t i = 0; i < cones.size(); ++i) EXPECT_FALSE(Held(i)->activeSelf());
}

TEST_F(CatchMomentTest, TheCatFreezesTheViewFlashesAndTheCameraShakesBackToRest) {
  engine::Transform* camera = engine::Camera::main()->transform();
  const Vec3 rest = camera->localPosition();
  ASSERT_TRUE(PlayUntilCaught());
  const engine::SkeletonAnimation* catAnim = player->GetComponent<engine::SkeletonAnimation>();
  EXPECT_FLOAT_EQ(catAnim->timeScale, 0) << "the hit-stop holds the cat where it was seen";

  Frames(1);
  EXPECT_NEAR(FlashAlpha(), 0.5f, 0.05f);
  EXPECT_TRUE(moment->flash->gameObject()->activeSelf());
  Frames(2);
  EXPECT_GT((camera->localPosition() - rest).xy().Length(), 0.01f) << "the camera shakes";

  Frames(10);  // 0.22 s
  EXPECT_FLOAT_EQ(catAnim->timeScale, 1) << "0.2 s later the cat plays its loss";
  Frames(6);  // 0.32 s
  EXPECT_FALSE(moment->flash->gameObject()->activeSelf()) << "the flash is over after 0.25 s";
  EXPECT_FLOAT_EQ(FlashAlpha(), 0);
  EXPECT_EQ(camera->localPosition(), rest) << "the shake ends exactly where the camera rests";
}

TEST_F(CatchMomentTest, TheShakeFadesOutAndDrawsNoRandomNumbers) {
  EXPECT_EQ(CatchMoment::ShakeOffset(0), Vec3{});
  EXPECT_EQ(CatchMoment::ShakeOffset(0.3f), Vec3{});
  EXPECT_LE(CatchMoment::ShakeOffset(0.01f).xy().Length(), 0.18f * 1.2f);
  EXPECT_LT(CatchMoment::ShakeOffset(0.28f).xy().Length(), 0.18f * 0.1f) << "nearly still at the end";

  // The catch's effects leave the game's random numbers as they were: a replay stays the same.
  const std::string before = engine::Random::SaveState();
  moment->OnCaught();
  EXPECT_EQ(engine::Random::SaveState(), before);
}

struct WindUpCase {
  const char* name;
  const char* row;
};

class WindUpSoundTest : public WatcherFixture, public ::testing::WithParamInterface<WindUpCase> {};

TEST_P(WindUpSoundTest, TheWarningSoundsOnTheFrameTheWindUpStarts) {
  SetSchedule({GetParam().row});
  CoverThePlayer();
  SetDistance(4.9f);
  enemy->StartEnemyAttack(0, 0);
  Frames(10);
  EXPECT_EQ(CountAudio(AudioEventKind::Play, "Enermy", SoundController::WIND_UP), 0) << "not before its distance";
  SetDistance(5);
  ASSERT_TRUE(FramesUntilAnim("start_1", 5));
  EXPECT_EQ(CountAudio(AudioEventKind::Play, "Enermy", SoundController::WIND_UP), 1);
  Frames(200);
  EXPECT_EQ(CountAudio(AudioEventKind::Play, "Enermy", SoundController::WIND_UP), 1) << "once a row";
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfLook, WindUpSoundTest,
                         ::testing::Values(WindUpCase{"TimedLook", "5_2_1"}, WindUpCase{"Feint", "5_2_0"},
                                           WindUpCase{"Sweep", "5_2_-1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConeOutlineTest, TheEdgeIsABandOfItsWidthInsideEachSideOfTheFan) {
  // A fan as the cone builds it: the apex, then the rays' ends running clockwise.
  const Vec3 fan[] = {{0, 0, 0}, {1, -2, 0}, {-1, -2, 0}};
  engine::Mesh edge;
  BuildConeOutline(fan, 0.1f, edge);
  ASSERT_EQ(edge.vertexCount(), 12) << "one quad for each of the three sides";
  ASSERT_EQ(edge.triangles().size(), 18u);
  // Each side's quad keeps the side as its outer edge and lies `width` inside it, towards the
  // fan's middle.
  const engine::Vec2 middle{0, -4.0f / 3};
  const auto& v = edge.vertices();
  for (int side = 0; side < 3; ++side) {
    const engine::Vec2 a = v[side * 4].xy(), b = v[side * 4 + 1].xy();
    EXPECT_EQ(a, fan[side].xy());
    EXPECT_EQ(b, fan[(side + 1) % 3].xy());
    const engine::Vec2 along = (b - a).Normalized();
    for (int inner : {2, 3}) {
      const engine::Vec2 p = v[side * 4 + inner].xy();
      const engine::Vec2 ap = p - a, am = middle - a;
      const float across = along.x * ap.y - along.y * ap.x;
      const float middleSide = along.x * am.y - along.y * am.x;
      EXPECT_NEAR(std::abs(across), 0.1f, 1e-5f) << "side " << side;
      EXPECT_GT(across * middleSide, 0) << "side " << side << " leans into the fan";
    }
  }

  const Vec3 apexOnly[] = {{0, 0, 0}, {1, -2, 0}};
  BuildConeOutline(apexOnly, 0.1f, edge);
  EXPECT_EQ(edge.vertexCount(), 0) << "a fan of one ray has no outline";
}

/// An arc of `rays` ray ends of radius `radius` below an apex at `apex`.
std::vector<Vec3> Fan(Vec3 apex, int rays, float radius) {
  std::vector<Vec3> fan{apex};
  for (int i = 0; i < rays; ++i) {
    const float degrees = -60 - 60.0f * static_cast<float>(i) / static_cast<float>(rays - 1);
    fan.push_back(apex + Vec3{std::cos(degrees * engine::kDeg2Rad), std::sin(degrees * engine::kDeg2Rad), 0} * radius);
  }
  return fan;
}

TEST(ConeOutlineTest, RebuiltInPlaceFromFanAfterFanItIsTheOutlineBuiltAfresh) {
  std::vector<Vec3> someRaysStopShort = Fan({0, 4, 0}, 9, 3);
  for (size_t i = 3; i <= 5; ++i) someRaysStopShort[i] = someRaysStopShort[i] * 0.5f;
  struct Step {
    const char* what;
    std::vector<Vec3> fan;
    float width;
    bool sameSize;  ///< as the step before
  };
  const Step steps[] = {
      {"an arc", Fan({0, 4, 0}, 9, 3), 0.1f, false},
      {"the same arc again", Fan({0, 4, 0}, 9, 3), 0.1f, true},
      {"some rays stopped short", someRaysStopShort, 0.1f, true},
      {"the cone grown", Fan({0, 4, 0}, 9, 3.5f), 0.1f, true},
      {"the apex moved", Fan({1, 4, 0}, 9, 3.5f), 0.1f, true},
      {"a wider band", Fan({1, 4, 0}, 9, 3.5f), 0.3f, true},
      {"more rays", Fan({1, 4, 0}, 15, 3.5f), 0.1f, false},
      {"a single ray", Fan({1, 4, 0}, 1, 3.5f), 0.1f, false},
      {"an arc again", Fan({0, 4, 0}, 9, 3), 0.1f, false},
  };
  engine::Mesh edge;
  const Vec3* storage = nullptr;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    BuildConeOutline(step.fan, step.width, edge);
    engine::Mesh fresh;
    BuildConeOutline(step.fan, step.width, fresh);
    EXPECT_EQ(edge.vertices(), fresh.vertices());
    EXPECT_EQ(edge.triangles(), fresh.triangles());
    if (step.sameSize) {
      EXPECT_EQ(edge.vertices().data(), storage) << "outlined in the same storage";
    }
    storage = edge.vertices().data();
  }
}

}  // namespace
}  // namespace game::test
