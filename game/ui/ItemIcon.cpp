/*
 * Turns an item name into a sprite, checking it first against the data manager's icon list, so
 * that an unlisted name is logged and gives null without reaching the sprite registry. The match
 * is exact: "cat_1" is fetched as "IconShop/cat_1".
 */
#include "game/ui/ItemIcon.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRegistry.h"
#include "game/data/DataManager.h"

namespace game {
namespace {
/// Where the icons folder sits among the sprites.
constexpr std::string_view kIconFolder = "IconShop/";
}  // namespace

engine::SpritePtr ItemIcon(const DataManager& data, std::string_view itemName) {
  for (const SpriteAsset& icon : data.itemsImg)
    if (icon.name == itemName) return engine::SpriteRegistry::Get(std::string(kIconFolder) + std::string(itemName));
  engine::Log::Errorf("no item icon named {}", itemName);
  return nullptr;
}

}  // namespace game
