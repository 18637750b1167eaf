#pragma once
// TemplateLibrary: turns the road-object template files of content/templates into engine
// templates the pools copy. A registry maps the "component" names of the files to classes.
//
//   {"name": "Coin", "component": "CoinObject", "id": 2, "type": 1, "layer": "RoadObject",
//    "fields": {...},                                    // read by the component's ReadFields
//    "sprite": {"path": "Gameplay/coin", "order": 5, "size": [w, h]},
//    "skeleton": {"name": "coin", "skin": "", "animation": "idle", "loop": true, "order": 5},
//    "collider": {"box": [w, h], "offset": [x, y], "trigger": true}   // or {"circle": r, ...}
//    "audio": true,                                      // the object has its own audio source
//    "position": [x, y], "scale": k, "children": [{...}]}           // children: the same, without id/type
//
// A malformed file (not JSON, a field of the wrong type, an unknown component or layer, an id
// another file already has) is reported with its file and field and left out.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class TemplateLibrary {
 public:
  using Factory = std::function<engine::Component*(engine::GameObject*)>;

  static void Register(const std::string& componentName, Factory factory);
  template <class T>
  static void Register(const std::string& componentName) {
    Register(componentName, [](engine::GameObject* go) -> engine::Component* { return go->AddComponent<T>(); });
  }
  /// Registers every road-object class of the game.
  static void RegisterGameComponents();

  /// The templates of a content folder ("templates/Objects"), in file-name order; built once
  /// per running engine. Each file left out is logged and added to `problems` as one line.
  static std::vector<engine::GameObject*> LoadFolder(std::string_view folder,
                                                     std::vector<std::string>* problems = nullptr);
  /// One template from its JSON; nullptr (with the reason in `error`) when malformed.
  static engine::GameObject* FromJson(const nlohmann::json& j, std::string* error);
};

}  // namespace game
