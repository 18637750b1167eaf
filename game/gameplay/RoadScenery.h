#pragma once
// RoadScenery: what the road looks like during an attempt. The sky and the road tiles follow
// the level's theme (one every ten levels) or the Halloween mode; the road tiles and the
// roadside decorations go round in rings as the road moves, the decorations at half its speed;
// the screen cover of the mode slides over the view where the layout asks for it.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/gameplay/SceneryParts.h"

namespace game {

class HiddenObject;

class RoadScenery {
 public:
  /// The sky and the road change theme every this many levels.
  static constexpr int kThemeLevels = 10;

  /// The scene's builder hands over what the scenery is made of.
  void SetParts(SceneryParts parts);
  const SceneryParts& Parts() const { return parts_; }
  /// The screen covers of the two modes (the interface's canvas holds them; the road drives them).
  void SetScreenCovers(HiddenObject* normal, HiddenObject* halloween);

  /// Dresses the scene once: the mode's sky and road, and a first row of decorations.
  void OnTurnHalloweenMode();
  /// The Halloween switch changed: the backdrop, the road, the decorations and the Halloween
  /// decorations follow at once, where they stand.
  void FollowMode();
  /// Follows the road container's `target` one physics step: the decorations at half its
  /// speed, and the tile and the decoration that fell behind move ahead.
  void FollowRoad(const engine::Vec3& target);

  /// The screen cover of the current mode; null while none is built.
  HiddenObject* ScreenCover() const;
  /// The cover slides over the view from `coverDistance` for `showDistance`.
  void ShowScreenCover(float coverDistance, int id, float showDistance);
  void HideScreenCover();

  /// How many times a road tile and a decoration slot have moved ahead of the cat.
  int32_t RecycledRoadTiles() const { return roadIndex_; }
  int32_t RecycledDecorations() const { return decoIndex_; }

 private:
  /// The mode's sky and road (the level's theme outside Halloween), and the Halloween pumpkin and bats.
  void ShowModeBackdrop();
  /// A decoration of the mode's set, picked at random.
  void DressDecoration(engine::SpriteRenderer* slot);
  void PlaceDecoration(engine::SpriteRenderer* slot, float worldX);
  float RoadWidth() const;

  SceneryParts parts_;
  engine::Ref<HiddenObject> normalCover_;
  engine::Ref<HiddenObject> hlwCover_;
  int32_t decoIndex_ = 0;
  int32_t roadIndex_ = 0;
  bool isGenerated_ = false;
};

}  // namespace game
