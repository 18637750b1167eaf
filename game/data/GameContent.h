#pragma once
// GameContent: everything the game reads from its content folders and never changes while it
// runs: the level, item, store, win-reward and mission tables, the sprite sets, the road-object
// templates and the audio clips, each under the name of what it is.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/ContentLoaders.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/Level.h"
#include "game/data/SeasonalEventData.h"
#include "game/data/ShopData.h"
#include "game/data/WindRewardData.h"

namespace engine {
class AudioClip;
}

namespace game {

class GameContent {
 public:
  using Templates = std::vector<engine::Ref<engine::GameObject>>;
  using Clips = std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>>;

  const std::vector<Level>& Levels() const { return levels_; }
  const std::vector<Level>& HalloweenLevels() const { return halloweenLevels_; }
  /// The road objects a level places, one template per kind.
  const Templates& ObjectTemplates() const { return objectTemplates_; }
  const Templates& HalloweenObjectTemplates() const { return halloweenObjectTemplates_; }
  /// The sky behind each theme, and its road (as many roads as skies).
  const std::vector<SpriteAsset>& Backgrounds() const { return backgrounds_; }
  const std::vector<SpriteAsset>& Roads() const { return roads_; }
  const std::vector<SpriteAsset>& Decorations() const { return decorations_; }
  const std::vector<SpriteAsset>& HalloweenDecorations() const { return halloweenDecorations_; }
  const std::vector<ItemData>& Items() const { return items_; }
  const std::vector<SpriteAsset>& ItemIcons() const { return itemIcons_; }
  /// One row per store draw made, the price and the ad gold of the next one.
  const std::vector<ShopData>& StoreRows() const { return storeRows_; }
  /// The gold of a win, by level.
  const std::vector<WindRewardData>& WinRewards() const { return winRewards_; }
  const std::vector<WindRewardData>& HalloweenWinRewards() const { return halloweenWinRewards_; }
  /// The missions a set is drawn from.
  const std::vector<EventData>& Missions() const { return missions_; }
  const std::vector<HalloweenEventData>& HalloweenSteps() const { return halloweenSteps_; }
  const std::vector<ChristmasEventData>& ChristmasSteps() const { return christmasSteps_; }
  /// Every clip under the name the game plays it by.
  const Clips& AudioClips() const { return audioClips_; }

  /// The item with this id in the item table, or null.
  const ItemData* FindItem(int32_t id) const;
  /// The level at `index` of the normal or the Halloween table; null (and logged) past its end.
  const Level* GetLevel(int32_t index) const;
  const Level* GetHalloweenLevel(int32_t index) const;

 private:
  friend class GameContentLoader;
  friend struct DataSetUp;

  std::vector<Level> levels_;
  std::vector<Level> halloweenLevels_;
  Templates objectTemplates_;
  Templates halloweenObjectTemplates_;
  std::vector<SpriteAsset> backgrounds_;
  std::vector<SpriteAsset> roads_;
  std::vector<SpriteAsset> decorations_;
  std::vector<SpriteAsset> halloweenDecorations_;
  std::vector<ItemData> items_;
  std::vector<SpriteAsset> itemIcons_;
  std::vector<ShopData> storeRows_;
  std::vector<WindRewardData> winRewards_;
  std::vector<WindRewardData> halloweenWinRewards_;
  std::vector<EventData> missions_;
  std::vector<HalloweenEventData> halloweenSteps_;
  std::vector<ChristmasEventData> christmasSteps_;
  Clips audioClips_;
};

}  // namespace game
