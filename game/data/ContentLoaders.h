#pragma once
// How the data manager turns a resource folder into sprites, road-object templates and audio
// clips. Each loader can be replaced (the scene code installs the template factory; tests use
// small fakes); an empty one falls back to the default below.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace engine {
class AudioClip;
}

namespace game {

/// A sprite of a content folder, known by its name (the file name without extension) and file.
using SpriteAsset = engine::ResourceFile;

/// One clip of the "AudioClip" folder under the name the game plays it by.
struct NamedClip {
  std::string name;
  std::shared_ptr<engine::AudioClip> clip;
};

struct ContentLoaders {
  using SpriteLoader = std::function<std::vector<SpriteAsset>(std::string_view folder)>;
  /// Adds one line to `problems` for every template file it leaves out.
  using TemplateLoader =
      std::function<std::vector<engine::GameObject*>(std::string_view folder, std::vector<std::string>* problems)>;
  using ClipLoader = std::function<std::vector<NamedClip>(std::string_view folder)>;

  SpriteLoader sprites;
  TemplateLoader templates;
  ClipLoader clips;

  /// Every file of the folder, in name order.
  static std::vector<SpriteAsset> DefaultSprites(std::string_view folder);
  /// No templates: the road objects' factory installs the real loader.
  static std::vector<engine::GameObject*> DefaultTemplates(std::string_view folder, std::vector<std::string>* problems);
  /// Every WAV clip of the folder, named after its file; where the content and the generated
  /// folders both hold a name, the content one is taken. Unreadable files are logged and left out.
  static std::vector<NamedClip> DefaultClips(std::string_view folder);
};

}  // namespace game
