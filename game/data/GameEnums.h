#pragma once
// The integer enumerations of the game's data model. Their values are stored as plain integers
// in the save record and in every content table, so a value must never be renumbered.

#include <cstdint>

namespace game {

/// What a collectible item dresses: the player's cat, the watcher's accessory or its head.
enum class ItemType : int32_t { PlayerSkin = 1, EnermyAcc = 2, EnermySkin = 3 };

/// How a collectible item is obtained; `ItemData::count` is read for `Level` and `DailyLogin` only.
enum class ItemUnlockType : int32_t {
  Level = 1,
  DailyLogin = 2,
  Shop = 3,
  RemoveAdsBonus = 4,
  HalloweenPack = 5,
  HalloweenMission = 6,
  Christmas = 7,
  ChristmasFree = 8,
  ChristmasEvent = 9,
};

/// The counter a mission is measured by.
enum class EventType : int32_t {
  LevelCompleted = 0,
  DetectByEnemy = 1,
  WatchAds = 2,
  UseCoin = 3,
  BuyShopCount = 4,
  CollectionCoin = 5,
  CompleteAllEvent = 6,
};

enum class HalloweenEventType : int32_t { LevelCompleted = 0, WatchAds = 1, BuyShopPack = 2, CompleteAllEvent = 3 };
constexpr int kHalloweenEventTypeCount = 4;

enum class HalloweenEventRewardType : int32_t { Coin = 0, Item = 1 };

enum class ChristmasEventType : int32_t {
  LevelCompleted = 0,
  WatchAds = 1,
  GetShopPackFree = 2,
  BuyShopPack = 3,
  CompleteAllEvent = 4,
};

enum class ChristmasEventRewardType : int32_t { Coin = 0, Item = 1 };

/// A numbered level or an endless run.
enum class GameplayMode : int32_t { Normal = 0, Endless = 1 };

/// Category of a road-object template; the level builder places `obstacle` templates and the
/// others by different rules.
enum class NpcType : int32_t { obstacle = 0, item = 1, enermy = 2 };

}  // namespace game
