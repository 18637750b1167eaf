#include "game/data/ContentLoaders.h"


namespace game {

std::vector<SpriteAsset> ContentLoaders::DefaultSprites(std::string_view folder) {
  return engine::Resources::List(folder);
}

std::vector<engine::GameObject*> ContentLoaders::DefaultTemplates(std::string_view) { return {}; }

std::vector<NamedClip> ContentLoaders::DefaultClips(std::string_view folder) {
  // Clips are known by name only until the engine's audio clips can be loaded here; the clip
  // itself stays empty and the sound controller plays nothing for it.
  std::vector<NamedClip> clips;
  for (const engine::ResourceFile& file : engine::Resources::List(folder)) {
    if (file.path.extension() != ".wav") continue;
    // Within a name the content folder's file is listed first; the generated one of the same
    // name is an override, not a second clip.
    if (!clips.empty() && clips.back().name == file.name) continue;
    clips.push_back({file.name, nullptr});
  }
  return clips;
}

}  // namespace game
