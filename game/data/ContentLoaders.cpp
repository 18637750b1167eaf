/*
 * Fills the content lists when no replacement loader is installed: a plain listing for sprites,
 * nothing for templates, and loaded clips for audio.
 */
#include "game/data/ContentLoaders.h"

#include "engine/audio/AudioClip.h"

namespace game {

std::vector<SpriteAsset> ContentLoaders::DefaultSprites(std::string_view folder) {
  return engine::Resources::List(folder);
}

std::vector<engine::GameObject*> ContentLoaders::DefaultTemplates(std::string_view, std::vector<std::string>*) {
  return {};
}

std::vector<NamedClip> ContentLoaders::DefaultClips(std::string_view folder) {
  std::vector<NamedClip> clips;
  for (std::shared_ptr<engine::AudioClip>& clip : engine::AudioClip::LoadAll(folder)) {
    // Copies the name out before the clip pointer is moved into the list.
    std::string name = clip->name();
    clips.push_back({std::move(name), std::move(clip)});
  }
  return clips;
}

}  // namespace game
