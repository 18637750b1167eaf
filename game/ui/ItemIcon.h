#pragma once
// The icon of a collection item: the sprite of the item icons folder named like the item.

#include <string_view>

#include "engine/render/Sprite.h"

namespace game {

class DataManager;

/// The loaded icon named `itemName`; null (logged) when the icons folder has none of that name.
engine::SpritePtr ItemIcon(const DataManager& data, std::string_view itemName);

}  // namespace game
