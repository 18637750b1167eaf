/*
 * Turns the JSON files of a resource folder into template objects that can be spawned from.
 * LoadFolder parses each file and passes it to FromJson, which builds the root and its children
 * through BuildNode; the Read functions there add one part apiece, and the game component comes
 * from the factory registry. A wrong value stops that file with one message naming the field,
 * while the rest of the folder still loads. Results and faults are cached per folder for the life
 * of one engine, so components must be registered before the first load.
 */
#include "game/objects/TemplateLibrary.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/objects/ActivationObject.h"
#include "game/objects/AutoActivationObject.h"
#include "game/objects/ChangeVelocityObject.h"
#include "game/objects/CoinObject.h"
#include "game/objects/FinishObj.h"
#include "game/objects/GiftObject.h"
#include "game/objects/MoveObject.h"
#include "game/objects/NPC.h"
#include "game/objects/ObstacleObject.h"
#include "game/objects/RealBirdObject.h"
#include "game/objects/SliceObject.h"
#include "game/objects/SlipObject.h"

namespace game {
namespace {
using Json = nlohmann::json;

// The map is built on the first call, so a registration made during static initialisation of
// another source file still finds it ready.
std::map<std::string, TemplateLibrary::Factory, std::less<>>& Registry() {
  static std::map<std::string, TemplateLibrary::Factory, std::less<>> r;
  return r;
}

// The outcome of one load. Faults are kept beside the templates so that a later call served from
// the cache can report them too.
struct Folder {
  std::vector<engine::Ref<engine::GameObject>> templates;
  std::vector<std::string> faults;  ///< one line per file left out
};
struct FolderCache {
  std::uint64_t engine = 0;  // the serial of the engine the templates belong to
  std::map<std::string, Folder, std::less<>> folders;
};
FolderCache& Cache() {
  static FolderCache c;
  return c;
}

/// Reads one node of a template file strictly: a field of the wrong type fails the template with
/// the field's path ("sprite.order: expected an integer") instead of passing or throwing.
class NodeReader {
 public:
  // The node is held by reference and must outlive the reader. `error` must not be null, since
  // Fail writes through it.
  NodeReader(const Json& node, std::string path, std::string* error)
      : node_(node), path_(std::move(path)), error_(error) {}

  // An explicit JSON null counts as absent, so "scale": null reads the same as no scale.
  const Json* Find(const char* key) const {
    auto it = node_.find(key);
    return it == node_.end() || it->is_null() ? nullptr : &*it;
  }
  // For path "children[0].sprite" and key "order" this gives "children[0].sprite.order"; at the
  // root, where the path is empty, it gives just "order".
  std::string PathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
  // Returns false so that a reader can report and leave in one statement.
  bool Fail(const char* key, const std::string& why) const {
    *error_ = PathOf(key) + ": " + why;
    return false;
  }

  // The Read overloads share one contract: an absent key succeeds and leaves `out` untouched, so
  // the caller's initial value serves as the default. False means the key is there with an
  // unusable value.
  bool Read(const char* key, std::string& out) const {
    const Json* v = Find(key);
    if (!v) return true;
    if (!v->is_string()) return Fail(key, "expected a string");
    out = v->get<std::string>();
    return true;
  }
  bool Read(const char* key, int& out) const {
    const Json* v = Find(key);
    if (!v) return true;
    // 3.0 is refused because the parser stores it as a floating-point number, and 3000000000
    // because it does not fit an int.
    if (!v->is_number_integer() || !FitsInt(*v)) return Fail(key, "expected an integer");
    out = v->get<int>();
    return true;
  }
  bool Read(const char* key, bool& out) const {
    const Json* v = Find(key);
    if (!v) return true;
    if (!v->is_boolean()) return Fail(key, "expected true or false");
    out = v->get<bool>();
    return true;
  }
  bool Read(const char* key, float& out) const {
    const Json* v = Find(key);
    if (!v) return true;
    // The type test has to come first, as get<double>() throws on a string. The limit is
    // inclusive: 1000000 passes and 1000001 fails.
    if (!v->is_number() || !std::isfinite(v->get<double>()) || std::fabs(v->get<double>()) > kMaxCoordinate)
      return Fail(key, "expected a number");
    out = v->get<float>();
    return true;
  }
  bool Read(const char* key, engine::Vec2& out) const {
    const Json* v = Find(key);
    if (!v) return true;
    // The size is checked before the two elements are indexed below.
    if (!v->is_array() || v->size() != 2) return Fail(key, "expected [x, y]");
    // Both numbers land in temporaries first, so a bad second one does not leave `out` half
    // changed.
    float a = 0, b = 0;
    if (!NumberAt((*v)[0], a) || !NumberAt((*v)[1], b)) return Fail(key, "expected [x, y] of numbers");
    out = {a, b};
    return true;
  }
  /// The child object `key`, or null (absent); false when it is there but not an object.
  bool Object(const char* key, const Json*& out) const {
    out = Find(key);
    if (out && !out->is_object()) return Fail(key, "expected an object");
    return true;
  }

 private:
  // Far beyond any authored position, size or speed; keeps floats finite after arithmetic.
  static constexpr double kMaxCoordinate = 1e6;

  static bool FitsInt(const Json& v) {
    // Unsigned values are compared as unsigned. Read as int64_t, 18446744073709551615 would turn
    // into -1 and slip through the range test below.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    auto n = v.get<int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
  }
  static bool NumberAt(const Json& v, float& out) {
    if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > kMaxCoordinate) return false;
    out = v.get<float>();
    return true;
  }

  const Json& node_;
  std::string path_;
  std::string* error_;
};

// Each part of a node below reads its keys and adds what they describe to `go`; a part that
// is absent adds nothing. False, with `error` set, for a key of the wrong type.

bool ReadPlacement(const NodeReader& node, engine::GameObject* go) {
  engine::Vec2 position{};
  if (!node.Read("position", position)) return false;
  go->transform()->SetLocalPosition({position.x, position.y, 0});
  // Without a "scale" key the object keeps the scale it was created with; with one, x and y share
  // the factor.
  if (node.Find("scale")) {
    float k = 1;
    if (!node.Read("scale", k)) return false;
    go->transform()->SetLocalScale({k, k, 1});
  }
  std::string layerName;
  if (!node.Read("layer", layerName)) return false;
  if (node.Find("layer")) {
    // A negative index means that no layer has this name. Failing here keeps a misspelt layer from
    // leaving the object on the wrong one.
    int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) return node.Fail("layer", "unknown layer \"" + layerName + "\"");
    go->SetLayer(layer);
  }
  return true;
}

bool ReadSprite(const NodeReader& node, engine::GameObject* go, std::string* error) {
  const Json* sprite = nullptr;
  if (!node.Object("sprite", sprite)) return false;
  if (!sprite) return true;
  // The nested reader extends the path, so a fault inside reads "sprite.order" and not "order".
  NodeReader s(*sprite, node.PathOf("sprite"), error);
  std::string spritePath;
  int order = 0;
  engine::Vec2 size{1, 1};
  if (!s.Read("path", spritePath) || !s.Read("order", order) || !s.Read("size", size)) return false;
  // The sprite is a reference to another content file: one that does not read is the template's fault.
  engine::SpritePtr picture = engine::SpriteRegistry::Get(spritePath);
  if (!picture) return s.Fail("path", "no sprite sprites/" + spritePath);
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->sprite = std::move(picture);
  sr->sortingOrder = order;
  // The size is applied when authored; the {1, 1} above is a placeholder and does not reach the
  // renderer.
  if (s.Find("size")) sr->SetSize(size);
  return true;
}

bool ReadSkeleton(const NodeReader& node, engine::GameObject* go, std::string* error) {
  const Json* skeleton = nullptr;
  if (!node.Object("skeleton", skeleton)) return false;
  if (!skeleton) return true;
  NodeReader s(*skeleton, node.PathOf("skeleton"), error);
  std::string name, skin, animation;
  bool loop = true;
  int order = 0;
  if (!s.Read("name", name) || !s.Read("skin", skin) || !s.Read("animation", animation) || !s.Read("loop", loop) ||
      !s.Read("order", order))
    return false;
  // So are the skeleton and the skin and animation it names.
  std::string why;
  std::shared_ptr<const engine::SkeletonData> data = engine::SkeletonLibrary::Load(name, &why);
  if (!data) return s.Fail("name", "skeleton \"" + name + "\": " + why);
  // Skin and animation are checked against the loaded data now, so a misspelt name is reported
  // with its file and field at load time. An empty name skips the check.
  if (!skin.empty() && !data->FindSkin(skin)) return s.Fail("skin", "no skin \"" + skin + "\" in skeleton \"" + name + "\"");
  if (!animation.empty() && !data->FindAnimation(animation))
    return s.Fail("animation", "no animation \"" + animation + "\" in skeleton \"" + name + "\"");
  auto* anim = go->AddComponent<engine::SkeletonAnimation>();
  anim->skeletonName = name;
  anim->initialSkin = skin;
  anim->initialAnimation = animation;
  anim->initialLoop = loop;
  anim->sortingOrder = order;
  return true;
}

bool ReadCollider(const NodeReader& node, engine::GameObject* go, std::string* error) {
  const Json* collider = nullptr;
  if (!node.Object("collider", collider)) return false;
  if (!collider) return true;
  NodeReader c(*collider, node.PathOf("collider"), error);
  engine::Vec2 box{1, 1}, offset{};
  float radius = 0;
  // A collider is a trigger unless the file says "trigger": false.
  bool trigger = true;
  if (!c.Read("box", box) || !c.Read("circle", radius) || !c.Read("offset", offset) || !c.Read("trigger", trigger))
    return false;
  engine::Collider2D* made;
  // With both shapes present, the box wins and the circle is ignored, though its value has still
  // been checked.
  if (c.Find("box")) {
    auto* b = go->AddComponent<engine::BoxCollider2D>();
    b->SetSize(box);
    made = b;
  } else if (c.Find("circle")) {
    auto* cc = go->AddComponent<engine::CircleCollider2D>();
    cc->SetRadius(radius);
    made = cc;
  } else {
    // An empty "collider" object is a fault, unlike a missing one, which adds no collider.
    return node.Fail("collider", "needs \"box\" or \"circle\"");
  }
  made->SetOffset(offset);
  made->SetTrigger(trigger);
  return true;
}

bool ReadAudio(const NodeReader& node, engine::GameObject* go) {
  bool audio = false;
  if (!node.Read("audio", audio)) return false;
  if (audio) go->AddComponent<engine::AudioSource>();
  return true;
}

/// The game component by its registered name, with a road object's id, type and fields.
bool ReadComponent(const NodeReader& node, engine::GameObject* go) {
  // Child nodes may go without a component; the root's key is demanded earlier, in FromJson.
  if (!node.Find("component")) return true;
  std::string name;
  if (!node.Read("component", name)) return false;
  auto f = Registry().find(name);
  if (f == Registry().end()) return node.Fail("component", "unknown component \"" + name + "\"");
  int id = 0, type = 0;
  const Json* fields = nullptr;
  // These keys are checked before the factory runs, so a bad one fails without adding the
  // component.
  if (!node.Read("id", id) || !node.Read("type", type) || !node.Object("fields", fields)) return false;
  engine::Component* comp = f->second(go);
  // For a component that is not an NPC, id, type and fields are checked but not used.
  if (auto* npc = dynamic_cast<NPC*>(comp)) {
    npc->id = id;
    npc->type = static_cast<NpcType>(type);
    // Absent fields are passed as an empty object, so an override can call find() without testing
    // for null.
    npc->ReadFields(fields ? *fields : Json::object());
  }
  return true;
}

// Declared ahead because BuildNode and ReadChildren call each other, which is how nesting of any
// depth is built.
bool BuildNode(const Json& j, engine::GameObject* go, const std::string& path, std::string* error);

bool ReadChildren(const NodeReader& node, engine::GameObject* go, std::string* error) {
  const Json* children = node.Find("children");
  if (!children) return true;
  if (!children->is_array()) return node.Fail("children", "expected a list");
  for (size_t i = 0; i < children->size(); ++i) {
    const Json& child = (*children)[i];
    // The second child of the root becomes "children[1]", and its own first child
    // "children[1].children[0]".
    std::string childPath = node.PathOf("children") + "[" + std::to_string(i) + "]";
    if (!child.is_object()) {
      *error = childPath + ": expected an object";
      return false;
    }
    std::string name = "child";
    if (!NodeReader(child, childPath, error).Read("name", name)) return false;
    engine::GameObject* c = engine::GameObject::Create(name, go->transform());
    // A failed child stays attached to its parent here; FromJson destroys the root of the failed
    // template.
    if (!BuildNode(child, c, childPath, error)) return false;
  }
  return true;
}

bool BuildNode(const Json& j, engine::GameObject* go, const std::string& path, std::string* error) {
  NodeReader node(j, path, error);
  // The chain stops at the first part that fails, so `error` holds one message. The game component
  // is added after the sprite, skeleton, collider and audio source of its object, but before the
  // children exist.
  return ReadPlacement(node, go) && ReadSprite(node, go, error) && ReadSkeleton(node, go, error) &&
         ReadCollider(node, go, error) && ReadAudio(node, go) && ReadComponent(node, go) &&
         ReadChildren(node, go, error);
}
}  // namespace

void TemplateLibrary::Register(const std::string& componentName, Factory factory) {
  // Registering a name again replaces its earlier factory.
  Registry()[componentName] = std::move(factory);
}

// The strings are what a template file writes under "component"; renaming one breaks the files
// that use it. Call this before LoadFolder: a folder loaded too early keeps its "unknown
// component" faults in the cache.
void TemplateLibrary::RegisterGameComponents() {
  Register<ActivationObject>("ActivationObject");
  Register<AutoActivationObject>("AutoActivationObject");
  Register<FinishObj>("FinishObj");
  Register<ObstacleObject>("ObstacleObject");
  Register<CoinObject>("CoinObject");
  Register<GiftObject>("GiftObject");
  Register<MoveObject>("MoveObject");
  Register<RealBirdObject>("RealBirdObject");
  Register<SlipObject>("SlipObject");
  Register<SliceObject>("SliceObject");
  Register<ChangeVelocityObject>("ChangeVelocityObject");
}

// Returns null with `error` set on failure, so `error` must point to a string.
engine::GameObject* TemplateLibrary::FromJson(const Json& j, std::string* error) {
  if (!j.is_object() || !j.contains("component")) {
    *error = "a template is an object with a \"component\"";
    return nullptr;
  }
  std::string name = "Template";
  // The name is read before the root is created, so there is nothing to destroy if it fails.
  if (!NodeReader(j, "", error).Read("name", name)) return nullptr;
  engine::GameObject* root = engine::GameObject::CreateTemplate(name);
  if (!BuildNode(j, root, "", error)) {
    // Earlier parts may already have been added when a later one fails, so the half-built root is
    // removed.
    engine::Destroy(root);
    return nullptr;
  }
  return root;
}

// The first call for a folder builds its templates and logs the faults; later calls answer from
// the cache without reading the files. Faults are appended to `problems`, when given, on both
// paths.
std::vector<engine::GameObject*> TemplateLibrary::LoadFolder(std::string_view folder,
                                                             std::vector<std::string>* problems) {
  FolderCache& cache = Cache();
  // Cached templates belong to the engine they were created in. A new serial drops the whole
  // cache, so the folders are built afresh for the current one.
  if (cache.engine != engine::Engine::Get().serial()) {
    cache = FolderCache{};
    cache.engine = engine::Engine::Get().serial();
  }
  auto it = cache.folders.find(folder);
  if (it == cache.folders.end()) {
    std::vector<engine::Ref<engine::GameObject>> built;
    std::vector<std::string> faults;
    std::map<int32_t, std::string> fileOfId;
    for (const engine::TextAsset& file : engine::Resources::LoadAllText(folder)) {
      std::string error;
      std::optional<Json> j = engine::JsonReader::Parse(file.text, &error);
      // A parse failure skips FromJson, so `error` keeps the parser's message.
      engine::GameObject* t = j ? FromJson(*j, &error) : nullptr;
      if (!t) {
        faults.push_back(fmt::format("{}/{}.json: {}", folder, file.name, error));
        continue;
      }
      if (NPC* npc = t->GetComponent<NPC>()) {
        // The first file in the loader's order keeps an id. If a.json and b.json both carry id 4,
        // b.json is reported and destroyed. An id left out counts as 0, so two road objects
        // without one clash as well.
        auto [at, fresh] = fileOfId.emplace(npc->id, file.name);
        if (!fresh) {
          faults.push_back(
              fmt::format("{}/{}.json: id {} is already the id of {}.json", folder, file.name, npc->id, at->second));
          engine::Destroy(t);
          continue;
        }
      }
      built.push_back(t);
    }
    // Logging has to precede the next statement, which moves `faults` into the cache.
    for (const std::string& fault : faults) engine::Log::Errorf("template skipped: {}", fault);
    it = cache.folders.emplace(std::string(folder), Folder{std::move(built), std::move(faults)}).first;
  }
  if (problems) problems->insert(problems->end(), it->second.faults.begin(), it->second.faults.end());
  std::vector<engine::GameObject*> out;
  // A template destroyed since the load leaves an empty reference, which is passed over, so the
  // result can be shorter than the cached list.
  for (const auto& r : it->second.templates)
    if (r) out.push_back(r.Get());
  return out;
}

}  // namespace game
