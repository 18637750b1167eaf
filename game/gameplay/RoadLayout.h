#pragma once
// RoadLayout: the road of one attempt. It moves the road-object container past the cat, lays a
// level's placements out on it by distance, six units before the cat reaches each, and strings
// the endless run's segments together. The distance the container has moved is the one measure
// of progress every content distance is compared with.

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/data/Level.h"

namespace game {

class GameplayController;
class NPC;

class RoadLayout {
 public:
  /// Placements spawn this far before the cat reaches them.
  static constexpr float kSpawnAhead = 6.0f;
  /// The short screen cover stays this far.
  static constexpr float kScreenCoverShowDistance = 20.0f;
  /// The endless run rests this long between segments.
  static constexpr float kSegmentPause = 1.0f;
  /// A coin placement lays a row of three, this far apart.
  static constexpr int kCoinRow = 3;
  static constexpr float kCoinSpacing = 2.0f;
  /// Level 1's hint shows this far past the level's first placement.
  static constexpr float kTutorialLead = 1.5f;

  /// The road-object container: every road object is its child, at local x = its distance.
  engine::Transform* Container() const { return container_.Get(); }
  void SetContainer(engine::Transform* container) { container_ = container; }
  /// The distance run: how far the container has moved from where it started, at world x 0.
  float Distance() const;
  /// Where the container is heading; it follows a step behind.
  const engine::Vec3& Target() const { return target_; }
  /// One physics step of the road at `speed` world units per second (negative: backwards).
  void Move(float speed);

  /// Every road object spawned in this attempt, in spawn order.
  const std::vector<engine::Ref<NPC>>& Spawned() const { return spawned_; }
  /// Switches off every spawned object still on the road.
  void DisableSpawned();
  /// The level record of the endless run's current segment.
  int32_t CurEndlessLv() const { return curEndlessLv_; }

  // The layout's routines run on `attempt`, which starts them: its watcher looks, its scenery
  // shows the screen covers, and it keeps the endless score.
  /// A numbered level: the watcher's looks start, the placements follow one by one, then the
  /// finish marker at the level's length.
  engine::Routine GenerateObstacle(GameplayController& attempt, const Level& level, int32_t levelIndex);
  /// The endless run: random levels of the normal table, each a segment shifted to where the
  /// previous one ended, a point for each segment passed; no new segment begins while caught.
  engine::Routine EndlessSegments(GameplayController& attempt);
  /// Where level 1's hint first shows; none for a level without placements.
  static std::optional<float> TutorialHintDistance(const Level& level);

 private:
  /// Spawns a level's placements in distance order, each shifted by `start`. The endless run
  /// places by bare distance and leaves gift boxes out.
  engine::Routine LayOut(GameplayController& attempt, const Level& level, float start, bool endless);

  engine::Ref<engine::Transform> container_;
  engine::Vec3 target_{};
  std::vector<engine::Ref<NPC>> spawned_;
  int32_t curEndlessLv_ = 0;
};

}  // namespace game
