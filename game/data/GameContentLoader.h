#pragma once
// GameContentLoader: reads every content table and folder into a GameContent. What cannot be
// read (a missing or malformed table, a template left out, a second clip of one name) is logged
// and added to the problems it was given, one line each, and the rest still loads.

#include <string>
#include <string_view>
#include <vector>

#include "game/data/ContentLoaders.h"
#include "game/data/GameContent.h"

namespace game {

class GameContentLoader {
 public:
  /// `loaders` turn folders into sprites, templates and clips (an empty one uses its default).
  GameContentLoader(const ContentLoaders& loaders, std::vector<std::string>& problems)
      : loaders_(loaders), problems_(problems) {}

  GameContent Load();

 private:
  template <class Row>
  void LoadTable(std::string_view name, std::vector<Row>& rows);
  std::vector<SpriteAsset> LoadSprites(std::string_view folder);
  GameContent::Templates LoadTemplates(std::string_view folder);
  /// Every background needs its road: the last road stands in for the missing ones.
  void FillUpRoads(GameContent& content);
  GameContent::Clips LoadAudioClips();
  void Problem(std::string line);

  const ContentLoaders& loaders_;
  std::vector<std::string>& problems_;
};

}  // namespace game
