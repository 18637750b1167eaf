/*
 * Fills a GameContent table by table and folder by folder, in one pass through Load. Files and
 * folders are read by the Load helpers, and their failures end up in Problem, which both logs them
 * and appends them to the caller's list. A failed table or folder does not stop the pass, so the
 * caller learns of trouble from that list and not from the return value.
 */
#include "game/data/GameContentLoader.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/ContentPaths.h"
#include "game/data/TableParser.h"

namespace game {

GameContent GameContentLoader::Load() {
  GameContent content;
  LoadTable(ContentPaths::kLevelData, content.levels_);
  LoadTable(ContentPaths::kItemData, content.items_);
  LoadTable(ContentPaths::kShopData, content.storeRows_);
  LoadTable(ContentPaths::kWinRewardData, content.winRewards_);
  LoadTable(ContentPaths::kEventData, content.missions_);

  content.itemIcons_ = LoadSprites(ContentPaths::kIconShop);
  content.roads_ = LoadSprites(ContentPaths::kRoads);
  content.backgrounds_ = LoadSprites(ContentPaths::kBgs);
  // Must follow both the roads and the backgrounds, since it compares the two counts.
  FillUpRoads(content);

  content.decorations_ = LoadSprites(ContentPaths::kDecos);
  content.objectTemplates_ = LoadTemplates(ContentPaths::kObjects);
  content.audioClips_ = LoadAudioClips();

  LoadTable(ContentPaths::kHalloweenLevelData, content.halloweenLevels_);
  content.halloweenDecorations_ = LoadSprites(ContentPaths::kHalloweenDecos);
  LoadTable(ContentPaths::kHalloweenEventData, content.halloweenSteps_);
  LoadTable(ContentPaths::kHalloweenWinRewardData, content.halloweenWinRewards_);
  content.halloweenObjectTemplates_ = LoadTemplates(ContentPaths::kHalloweenObjects);
  LoadTable(ContentPaths::kChristmasEventData, content.christmasSteps_);
  return content;
}

void GameContentLoader::Problem(std::string line) {
  // Logged first, because the next line moves the text away.
  engine::Log::Error(line);
  problems_.push_back(std::move(line));
}

// The resource is loaded by its path without an extension; the name with ".json" serves the
// messages. A missing file leaves the rows empty.
template <class Row>
void GameContentLoader::LoadTable(std::string_view name, std::vector<Row>& rows) {
  std::string path = std::string(ContentPaths::kTablesFolder) + std::string(name);
  std::string file = path + ".json";
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    rows.clear();
    Problem(file + ": missing");
    return;
  }
  std::vector<std::string> problems;
  TableParser::Parse(file, *text, rows, problems);
  for (std::string& line : problems) Problem(std::move(line));
}

std::vector<SpriteAsset> GameContentLoader::LoadSprites(std::string_view folder) {
  return loaders_.sprites ? loaders_.sprites(folder) : ContentLoaders::DefaultSprites(folder);
}

GameContent::Templates GameContentLoader::LoadTemplates(std::string_view folder) {
  std::vector<std::string> problems;
  // The loader hands back raw pointers; the return below wraps each in a Ref.
  std::vector<engine::GameObject*> loaded =
      loaders_.templates ? loaders_.templates(folder, &problems) : ContentLoaders::DefaultTemplates(folder, &problems);
  for (std::string& line : problems) Problem(std::move(line));
  return {loaded.begin(), loaded.end()};
}

// With 3 roads and 5 backgrounds, the third road is appended twice, so a background's index is
// also valid for the roads.
void GameContentLoader::FillUpRoads(GameContent& content) {
  std::vector<SpriteAsset>& roads = content.roads_;
  if (roads.size() >= content.backgrounds_.size()) return;
  // Calling back() on an empty vector is undefined, so this case has to leave before the loop.
  if (roads.empty()) {
    Problem(
        fmt::format("{}: no road sprite for the {} backgrounds", ContentPaths::kRoads, content.backgrounds_.size()));
    return;
  }
  while (roads.size() < content.backgrounds_.size()) roads.push_back(roads.back());
}

GameContent::Clips GameContentLoader::LoadAudioClips() {
  GameContent::Clips clips;
  std::string_view folder = ContentPaths::kAudioClip;
  for (NamedClip& clip : loaders_.clips ? loaders_.clips(folder) : ContentLoaders::DefaultClips(folder)) {
    // Names are the map's keys, so the first clip loaded under a name keeps it and later ones are
    // reported.
    if (clips.count(clip.name) > 0) {
      Problem(fmt::format("{}: a second clip named \"{}\"; the first one is kept", folder, clip.name));
      continue;
    }
    clips.emplace(clip.name, std::move(clip.clip));
  }
  return clips;
}

}  // namespace game
