/*
 * Moves the road container left and lays placements on it through coroutines that wait for
 * Distance() to reach each one. GenerateObstacle runs LayOut once from zero and then adds the
 * finish, while EndlessSegments runs it again and again, shifted by the distance already covered.
 * Progress comes only from Move, so a road that stands still also holds back the spawning. The
 * container has to be set first, since Distance() reads 0 without it.
 */
#include "game/gameplay/RoadLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/data/DataManager.h"
#include "game/data/RoadObjectIds.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/RoadScenery.h"
#include "game/objects/AutoActivationObject.h"
#include "game/objects/Enermy.h"
#include "game/objects/NPC.h"
#include "game/objects/SmartPool.h"

namespace game {

namespace {
const engine::GameObject* FindTemplate(const std::vector<engine::Ref<engine::GameObject>>& templates, int id) {
  for (const auto& t : templates)
    if (t)
      if (const NPC* npc = t->GetComponent<NPC>(); npc && npc->id == id) return t.Get();
  return nullptr;
}

// The mode is read at each placement: the Halloween switch changes the templates at once.
const std::vector<engine::Ref<engine::GameObject>>& ModeTemplates(const DataManager& dm) {
  return HalloweenController::IsOn() ? dm.Content().HalloweenObjectTemplates() : dm.Content().ObjectTemplates();
}
}  // namespace

// The container runs towards negative x, so a position of -12.5 reads as 12.5.
float RoadLayout::Distance() const { return container_ ? std::fabs(container_->position().x) : 0.0f; }

void RoadLayout::Move(float speed) {
  const float dt = engine::Time::fixedDeltaTime;
  const float k = engine::Clamp01(dt);
  // The target moves first and the container then keeps only the fraction k of its gap to it. With
  // dt 0.02 and speed 4 from rest at 0, the target goes to -0.08 and the container to -0.0784.
  // Clamping k to 0..1 prevents overshooting.
  target_.x -= dt * speed;
  if (container_) {
    engine::Vec3 p = container_->localPosition();
    container_->SetLocalPosition(target_ + (p - target_) * k);
  }
}

void RoadLayout::DisableSpawned() {
  for (auto& npc : spawned_)
    if (npc && npc->isActiveAndEnabled()) npc->OnDisableObject();
}

std::optional<float> RoadLayout::TutorialHintDistance(const Level& level) {
  const std::vector<Milestone>& placements = level.Milestone();
  if (placements.empty()) return std::nullopt;
  // The placements may be unsorted, so the nearest is searched for; one at 5 gives a hint at 6.5.
  const auto first = std::min_element(placements.begin(), placements.end(),
                                      [](const Milestone& a, const Milestone& b) { return a.distance < b.distance; });
  return first->distance + kTutorialLead;
}

engine::Routine RoadLayout::GenerateObstacle(GameplayController& attempt, const Level& level, int32_t levelIndex) {
  // The looks start before the wait, because LayOut ends only after the last placement has been
  // handled.
  if (Enermy* watcher = attempt.Watcher()) watcher->StartEnemyAttack(levelIndex, 0);
  co_await LayOut(attempt, level, 0, false);
  DataManager* dm = DataManager::Instance();
  if (!dm) co_return;
  // The finish is instantiated outside the pool and not added to spawned_, so DisableSpawned
  // leaves it standing.
  if (const engine::GameObject* finish = FindTemplate(ModeTemplates(*dm), RoadObjectId::kFinish)) {
    engine::GameObject* go = engine::Instantiate(finish, container_.Get());
    go->GetComponent<NPC>()->InitData(level.totalDistance);
  }
}

engine::Routine RoadLayout::EndlessSegments(GameplayController& attempt) {
  DataManager* dm = DataManager::Instance();
  // A catch is tested only between segments; the waits inside a segment depend on distance alone.
  while (dm && !attempt.HasDetected() && !dm->Content().Levels().empty()) {
    curEndlessLv_ = engine::Random::Range(0, static_cast<int>(dm->Content().Levels().size()));
    const Level& level = dm->Content().Levels()[static_cast<size_t>(curEndlessLv_)];
    // The start is read afresh because the road can move during the pause: a segment ending at 50,
    // then one second at speed 4, puts the next start near 54.
    const float start = Distance();
    if (Enermy* watcher = attempt.Watcher()) watcher->StartEnemyAttack(curEndlessLv_, start);
    co_await LayOut(attempt, level, start, true);
    co_await engine::Wait::Until([&] { return Distance() >= level.totalDistance + start; });
    if (Enermy* watcher = attempt.Watcher()) watcher->isScanning = false;
    attempt.AddEndlessScore();
    DisableSpawned();
    co_await engine::Wait::Seconds(kSegmentPause);
  }
}

engine::Routine RoadLayout::LayOut(GameplayController& attempt, const Level& level, float start, bool endless) {
  // Sorts a copy, as each wait holds up everything after it. With 30 listed before 10, the object
  // at 10 would not appear until distance 24. The stable sort keeps the listed order for equal
  // distances.
  std::vector<Milestone> placements = level.Milestone();
  std::stable_sort(placements.begin(), placements.end(),
                   [](const Milestone& a, const Milestone& b) { return a.distance < b.distance; });
  DataManager* dm = DataManager::Instance();
  if (!dm) co_return;
  for (const Milestone& p : placements) {
    const float d = p.distance + start;
    if (p.id == RoadObjectId::kScreenCover || p.id == RoadObjectId::kScreenCoverToEnd) {
      co_await engine::Wait::Until([&] { return Distance() >= d; });
      // kScreenCoverToEnd keeps the cover to the end of the level (or of the endless segment).
      float show =
          p.id == RoadObjectId::kScreenCover ? kScreenCoverShowDistance : level.totalDistance - (Distance() - start);
      attempt.Scenery().ShowScreenCover(d, p.id, show);
      continue;
    }
    const engine::GameObject* tmpl = FindTemplate(ModeTemplates(*dm), p.id);
    if (!tmpl) {
      engine::Log::Errorf("dont exist npc id {0}", p.id);
      continue;
    }
    const NPC* proto = tmpl->GetComponent<NPC>();
    const bool obstacle = proto->type == NpcType::obstacle;
    if (endless && !obstacle && p.id == RoadObjectId::kGiftBox) continue;  // gift boxes stay off the endless road
    co_await engine::Wait::Until([&] { return Distance() >= d - kSpawnAhead; });
    const int count = !obstacle && p.id == RoadObjectId::kCoin ? kCoinRow : 1;
    for (int i = 0; i < count; ++i) {
      SmartPool* pool = SmartPool::Instance();
      if (!pool) co_return;
      engine::GameObject* go = pool->Spawn(tmpl, container_.Get());
      NPC* npc = go->GetComponent<NPC>();
      // Coins at 30 land at 30, 32 and 34, by bare distance in both modes.
      if (count > 1) {
        npc->InitData(d + kCoinSpacing * static_cast<float>(i));
      } else if (endless) {
        // The placement's own distance lacks the segment's shift, so d is passed instead.
        npc->InitData(d);
      } else {
        // The whole placement can be passed because a numbered level starts at 0, where p.distance
        // equals d.
        npc->InitData(p);
      }
      spawned_.push_back(npc);
      if (auto* cover = go->GetComponent<AutoActivationObject>()) attempt.StartCoroutine(cover->OnActive());
    }
  }
}

}  // namespace game
