/*
 * Names the tables and resource folders that the data manager loads, as compile-time constants
 * with no behaviour of their own. Table names are bare and get their folder when a table is
 * loaded, while the sprite, template and audio entries are whole folder names handed to the
 * loaders as they stand.
 */
#pragma once
// Where the game's tables and resource folders live under the content directory.

#include <array>
#include <string_view>

namespace game {

struct ContentPaths {
  /// Table resources are "tables/<name>" ("tables/LevelData" is tables/LevelData.json).
  static constexpr std::string_view kTablesFolder = "tables/";
  // DataManager::LoadTable puts kTablesFolder in front, and adds ".json" for the file name shown
  // in problem lines.
  static constexpr std::string_view kLevelData = "LevelData";
  static constexpr std::string_view kHalloweenLevelData = "HalloweenLevelData";
  static constexpr std::string_view kItemData = "ItemData";
  static constexpr std::string_view kShopData = "ShopData";
  static constexpr std::string_view kWinRewardData = "WinRewardData";
  static constexpr std::string_view kHalloweenWinRewardData = "HalloweenWinRewardData";
  static constexpr std::string_view kEventData = "EventData";
  static constexpr std::string_view kHalloweenEventData = "HalloweenEventData";
  static constexpr std::string_view kChristmasEventData = "ChristmasEventData";

  // These go unchanged to the sprite, template and clip loaders, so they must not carry the tables
  // prefix.
  static constexpr std::string_view kIconShop = "sprites/IconShop";
  static constexpr std::string_view kBgs = "sprites/Bgs";
  static constexpr std::string_view kRoads = "sprites/Roads";
  static constexpr std::string_view kDecos = "sprites/Decos/0";
  static constexpr std::string_view kHalloweenDecos = "sprites/Decos/Halloween";
  static constexpr std::string_view kObjects = "templates/Objects";
  static constexpr std::string_view kHalloweenObjects = "templates/HalloweenObjects";
  static constexpr std::string_view kAudioClip = "AudioClip";

  /// The skeletons whose skins are the items' names.
  static constexpr std::string_view kPlayerSkeleton = "skeletons/cat";
  static constexpr std::string_view kEnemySkeleton = "skeletons/watcher";
};

}  // namespace game
