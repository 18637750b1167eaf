/*
 * Dresses the parts handed to SetParts and keeps them circulating as the road moves.
 * OnTurnHalloweenMode lays out the first row once, FollowMode changes sprites without moving
 * anything, and FollowRoad carries tiles and decorations from behind to ahead. SetParts must come
 * before the first layout, which marks itself done even when there are no parts. The mode is asked
 * for at each use and not stored, so a switch shows at the next call.
 */
#include "game/gameplay/RoadScenery.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRegistry.h"
#include "game/data/ContentPaths.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/objects/HiddenObject.h"

namespace game {

namespace {
constexpr float kDecoMinOffset = 1.2f;
constexpr float kDecoMinHeight = 1.3f;
constexpr float kDecoMaxHeight = 1.5f;
// Each tile moved ahead overlaps its neighbour by this much, so no seam opens between them.
constexpr float kRoadOverlap = 0.02f;

// A sprite of one of the data manager's folders ("sprites/Bgs" and the like).
engine::SpritePtr SpriteOf(std::string_view folder, const SpriteAsset& asset) {
  constexpr std::string_view kSpritesRoot = "sprites/";
  // A folder "sprites/Bgs" with an asset named "a" is looked up as "Bgs/a"; a folder without the
  // prefix is used as it is.
  if (folder.substr(0, kSpritesRoot.size()) == kSpritesRoot) folder.remove_prefix(kSpritesRoot.size());
  return engine::SpriteRegistry::Get(std::string(folder) + "/" + asset.name);
}
}  // namespace

void RoadScenery::SetParts(SceneryParts parts) { parts_ = std::move(parts); }

void RoadScenery::SetScreenCovers(HiddenObject* normal, HiddenObject* halloween) {
  normalCover_ = normal;
  hlwCover_ = halloween;
}

HiddenObject* RoadScenery::ScreenCover() const {
  return HalloweenController::IsOn() ? hlwCover_.Get() : normalCover_.Get();
}

void RoadScenery::ShowScreenCover(float coverDistance, int id, float showDistance) {
  if (HiddenObject* cover = ScreenCover()) {
    // The cover gets its distances before it is set going.
    cover->SetData(coverDistance, id, showDistance);
    cover->OnAction();
  }
}

void RoadScenery::HideScreenCover() {
  if (HiddenObject* cover = ScreenCover()) cover->OnDisableObject();
}

void RoadScenery::OnTurnHalloweenMode() {
  if (isGenerated_) return;
  isGenerated_ = true;
  // The backdrop comes first because it can change the tile's sprite, from which the width is
  // measured.
  ShowModeBackdrop();
  const float w = RoadWidth();
  const auto& roads = parts_.roads;
  const float roadLeft = roads.empty() || !roads[0] ? 0 : roads[0]->transform()->position().x - w / 2;
  for (size_t i = 0; i < parts_.decos.size(); ++i) {
    if (!parts_.decos[i]) continue;
    // Each slot falls within its own quarter of the tile. With width 16 centred on 0, the left
    // edge is -8, and slot 1 lands between -8 + 4 + 1.2 = -2.8 and 0.
    float r = engine::Random::Range(kDecoMinOffset, w / 4);
    PlaceDecoration(parts_.decos[i].Get(), r + roadLeft + w / 4 * static_cast<float>(i));
  }
}

void RoadScenery::FollowMode() {
  ShowModeBackdrop();
  for (auto& deco : parts_.decos)
    if (deco) DressDecoration(deco.Get());
}

void RoadScenery::FollowRoad(const engine::Vec3& target) {
  const float k = engine::Clamp01(engine::Time::fixedDeltaTime);
  if (parts_.decoTrf) {
    // Eases like RoadLayout::Move, but towards half the distance: a road target of -20 gives -10
    // here.
    engine::Vec3 decoTarget{target.x * 0.5f, target.y, 0};
    parts_.decoTrf->SetLocalPosition(decoTarget + (parts_.decoTrf->localPosition() - decoTarget) * k);
  }
  const float w = RoadWidth();
  const auto& decos = parts_.decos;
  if (!decos.empty()) {
    // Only the slot whose turn it is gets tested, so at most one moves per step. The index keeps
    // counting up and the remainder picks the slot: with four slots, 5 means slot 1.
    engine::SpriteRenderer* slot = decos[static_cast<size_t>(decoIndex_) % decos.size()].Get();
    // With width 16, a slot at -8.1 is moved to somewhere between 9.2 and 12.
    if (slot && std::fabs(slot->transform()->position().x) > w / 2) {
      PlaceDecoration(slot, engine::Random::Range(kDecoMinOffset, w / 4) + w / 2);
      ++decoIndex_;
    }
  }
  const auto& roads = parts_.roads;
  if (roads.size() >= 2) {
    engine::SpriteRenderer* a = roads[static_cast<size_t>(roadIndex_) % roads.size()].Get();
    engine::SpriteRenderer* b = roads[static_cast<size_t>(roadIndex_ + 1) % roads.size()].Get();
    if (a && b && std::fabs(a->transform()->position().x) > w) {
      engine::Vec3 bp = b->transform()->position();
      // The new place is taken from the next tile and not from a fixed jump, so the overlap stays
      // constant. With two tiles of width 16, a at -16.1 and b at -0.12, a goes to 15.86, and b is
      // the next to be tested.
      a->transform()->SetPosition({bp.x + w - kRoadOverlap, bp.y, bp.z});
      ++roadIndex_;
    }
  }
}

float RoadScenery::RoadWidth() const {
  if (parts_.roads.empty() || !parts_.roads[0]) return 0;
  return parts_.roads[0]->boundsSize().x;
}

void RoadScenery::DressDecoration(engine::SpriteRenderer* slot) {
  DataManager* dm = DataManager::Instance();
  const bool hlw = HalloweenController::IsOn();
  const auto& pool = hlw ? dm->Content().HalloweenDecorations() : dm->Content().Decorations();
  // With nothing to pick from, the slot keeps its present sprite.
  if (pool.empty()) return;
  const SpriteAsset& pick = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
  slot->sprite = SpriteOf(hlw ? ContentPaths::kHalloweenDecos : ContentPaths::kDecos, pick);
}

void RoadScenery::PlaceDecoration(engine::SpriteRenderer* slot, float worldX) {
  DressDecoration(slot);
  engine::Transform* t = slot->transform();
  float z = t->localPosition().z;
  // World x is set first so that the container's own shift is accounted for. The second call keeps
  // the resulting local x, sets the height in the container's space and restores the local z saved
  // above.
  t->SetPosition({worldX, 0, t->position().z});
  t->SetLocalPosition({t->localPosition().x, engine::Random::Range(kDecoMinHeight, kDecoMaxHeight), z});
}

void RoadScenery::ShowModeBackdrop() {
  DataManager* dm = DataManager::Instance();
  const bool hlw = HalloweenController::IsOn();
  // Whole division puts levels 0 to 9 in theme 0 and level 34 in theme 3, which wraps to 0 with
  // three backgrounds. The empty check avoids a remainder by zero.
  int theme = dm->Record().level / kThemeLevels;
  if (!dm->Content().Backgrounds().empty()) theme %= static_cast<int>(dm->Content().Backgrounds().size());
  if (parts_.bg) {
    if (hlw) {
      parts_.bg->sprite = parts_.hlwBg;
    } else if (theme < static_cast<int>(dm->Content().Backgrounds().size())) {
      parts_.bg->sprite = SpriteOf(ContentPaths::kBgs, dm->Content().Backgrounds()[static_cast<size_t>(theme)]);
    }
  }
  for (auto& road : parts_.roads) {
    if (!road) continue;
    if (hlw) {
      road->sprite = parts_.hlwRoad;
    } else if (theme < static_cast<int>(dm->Content().Roads().size())) {
      // Roads share the theme wrapped by the number of backgrounds; if there are fewer roads, a
      // theme beyond them leaves the tile unchanged.
      road->sprite = SpriteOf(ContentPaths::kRoads, dm->Content().Roads()[static_cast<size_t>(theme)]);
    }
  }
  if (parts_.hlwPot) parts_.hlwPot->SetActive(hlw);
  if (parts_.batEff) parts_.batEff->SetActive(hlw);
}

}  // namespace game
