// The road layout on a bare attempt: no gameplay scene, no cat, no watcher. The test moves the
// road container itself and reads what the layout has put on it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/Level.h"
#include "game/gameplay/GameplayController.h"
#include "game/objects/NPC.h"
#include "game/objects/SmartPool.h"
#include "game/scenes/AttemptFlow.h"
#include "tests/game/support/GameFixture.h"

namespace game::test {
namespace {

class RoadLayoutTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(AttemptFlow::CreateGame());
    attempt_ = engine::GameObject::Create("Attempt")->AddComponent<GameplayController>();
    engine::GameObject::Create("SmartPool")->AddComponent<SmartPool>();
    attempt_->Road().SetContainer(engine::GameObject::Create("Obstacles")->transform());
    Frames(1);
  }

  RoadLayout& Road() { return attempt_->Road(); }
  /// The road run to `d`, and a frame for the layout to see it.
  void RunTo(float d) {
    engine::Transform* road = Road().Container();
    road->SetLocalPosition({-d, road->localPosition().y, road->localPosition().z});
    Frames(1);
  }
  std::vector<int> SpawnedIds() {
    std::vector<int> ids;
    for (const auto& npc : Road().Spawned()) ids.push_back(npc->id);
    return ids;
  }

  GameplayController* attempt_ = nullptr;
};

TEST_F(RoadLayoutTest, PlacementsSpawnSixUnitsAheadInDistanceOrderAndTheFinishClosesTheRoad) {
  Level level;
  // Out of order on purpose; three placements share a distance; id 999 has no template.
  level.object = {"30_11", "12_3", "20_999", "12_11", "12_7"};
  level.totalDistance = 40;
  level.GenerateMilestones();
  engine::LogCapture log;
  attempt_->StartCoroutine(Road().GenerateObstacle(*attempt_, level, 0));

  RunTo(5.9f);
  EXPECT_TRUE(Road().Spawned().empty()) << "nothing before six units short of the first placement";
  RunTo(6);
  EXPECT_EQ(SpawnedIds(), (std::vector<int>{3, 11, 7})) << "a tie keeps the list's order, all in one frame";
  for (const auto& npc : Road().Spawned()) {
    EXPECT_FLOAT_EQ(npc->distance, 12);
    EXPECT_EQ(npc->transform()->parent(), Road().Container());
  }
  RunTo(23.9f);
  EXPECT_EQ(Road().Spawned().size(), 3u);
  EXPECT_EQ(log.Count("dont exist npc id 999"), 1) << "the placement without a template is skipped";
  RunTo(24);
  ASSERT_EQ(SpawnedIds(), (std::vector<int>{3, 11, 7, 11}));
  EXPECT_FLOAT_EQ(Road().Spawned()[3]->distance, 30);

  const NPC* finish = nullptr;
  for (engine::Transform* child : Road().Container()->children())
    if (const NPC* npc = child->gameObject()->GetComponent<NPC>(); npc && npc->id == 0) finish = npc;
  ASSERT_NE(finish, nullptr) << "the finish marker follows the last placement at once";
  EXPECT_FLOAT_EQ(finish->distance, 40);
}

}  // namespace
}  // namespace game::test
