#include "game/objects/TemplateLibrary.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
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

std::map<std::string, TemplateLibrary::Factory, std::less<>>& Registry() {
  static std::map<std::string, TemplateLibrary::Factory, std::less<>> r;
  return r;
}

struct FolderCache {
  std::uint64_t engine = 0;  // the serial of the engine the templates belong to
  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> folders;
};
FolderCache& Cache() {
  static FolderCache c;
  return c;
}

engine::Vec2 ReadVec2(const Json& j, engine::Vec2 fallback) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}

bool BuildNode(const Json& j, engine::GameObject* go, std::string* error) {
  if (auto it = j.find("position"); it != j.end()) {
    engine::Vec2 p = ReadVec2(*it, {});
    go->transform()->localPosition = {p.x, p.y, 0};
  }
  if (auto it = j.find("scale"); it != j.end() && it->is_number()) {
    float k = it->get<float>();
    go->transform()->localScale = {k, k, 1};
  }
  if (auto it = j.find("layer"); it != j.end() && it->is_string()) {
    int layer = engine::LayerMask::NameToLayer(it->get<std::string>());
    if (layer < 0) {
      *error = "unknown layer " + it->get<std::string>();
      return false;
    }
    go->layer = layer;
  }
  if (auto it = j.find("sprite"); it != j.end() && it->is_object()) {
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteRegistry::Get(it->value("path", ""));
    sr->sortingOrder = it->value("order", 0);
    if (auto s = it->find("size"); s != it->end()) sr->SetSize(ReadVec2(*s, {1, 1}));
  }
  if (auto it = j.find("skeleton"); it != j.end() && it->is_object()) {
    auto* anim = go->AddComponent<engine::SkeletonAnimation>();
    anim->skeletonName = it->value("name", "");
    anim->initialSkin = it->value("skin", "");
    anim->initialAnimation = it->value("animation", "");
    anim->initialLoop = it->value("loop", true);
    anim->sortingOrder = it->value("order", 0);
  }
  if (auto it = j.find("collider"); it != j.end() && it->is_object()) {
    engine::Collider2D* c;
    if (auto box = it->find("box"); box != it->end()) {
      auto* b = go->AddComponent<engine::BoxCollider2D>();
      b->size = ReadVec2(*box, {1, 1});
      c = b;
    } else if (auto r = it->find("circle"); r != it->end() && r->is_number()) {
      auto* cc = go->AddComponent<engine::CircleCollider2D>();
      cc->radius = r->get<float>();
      c = cc;
    } else {
      *error = "a collider needs \"box\" or \"circle\"";
      return false;
    }
    c->offset = ReadVec2(it->value("offset", Json::array()), {});
    c->isTrigger = it->value("trigger", true);
  }
  if (j.value("audio", false)) go->AddComponent<engine::AudioSource>();
  if (auto it = j.find("component"); it != j.end()) {
    std::string name = it->is_string() ? it->get<std::string>() : "";
    auto f = Registry().find(name);
    if (f == Registry().end()) {
      *error = "unknown component \"" + name + "\"";
      return false;
    }
    engine::Component* comp = f->second(go);
    if (auto* npc = dynamic_cast<NPC*>(comp)) {
      npc->id = j.value("id", 0);
      npc->type = static_cast<NpcType>(j.value("type", 0));
      npc->ReadFields(j.value("fields", Json::object()));
    }
  }
  if (auto it = j.find("children"); it != j.end() && it->is_array()) {
    for (const Json& child : *it) {
      if (!child.is_object()) continue;
      engine::GameObject* c = engine::GameObject::Create(child.value("name", "child"), go->transform());
      if (!BuildNode(child, c, error)) return false;
    }
  }
  return true;
}
}  // namespace

void TemplateLibrary::Register(const std::string& componentName, Factory factory) {
  Registry()[componentName] = std::move(factory);
}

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

engine::GameObject* TemplateLibrary::FromJson(const Json& j, std::string* error) {
  if (!j.is_object() || !j.contains("component")) {
    *error = "a template is an object with a \"component\"";
    return nullptr;
  }
  engine::GameObject* root = engine::GameObject::CreateTemplate(j.value("name", "Template"));
  if (!BuildNode(j, root, error)) {
    engine::Destroy(root);
    return nullptr;
  }
  return root;
}

std::vector<engine::GameObject*> TemplateLibrary::LoadFolder(std::string_view folder) {
  FolderCache& cache = Cache();
  if (cache.engine != engine::Engine::Get().serial()) {
    cache = FolderCache{};
    cache.engine = engine::Engine::Get().serial();
  }
  auto it = cache.folders.find(folder);
  if (it == cache.folders.end()) {
    std::vector<engine::Ref<engine::GameObject>> built;
    for (const engine::TextAsset& file : engine::Resources::LoadAllText(folder)) {
      std::string error;
      Json j = Json::parse(file.text, nullptr, false);
      engine::GameObject* t = j.is_discarded() ? nullptr : FromJson(j, &error);
      if (!t) {
        engine::Log::Errorf("template {}/{} skipped: {}", folder, file.name, j.is_discarded() ? "not JSON" : error);
        continue;
      }
      built.push_back(t);
    }
    it = cache.folders.emplace(std::string(folder), std::move(built)).first;
  }
  std::vector<engine::GameObject*> out;
  for (const auto& r : it->second)
    if (r) out.push_back(r.Get());
  return out;
}

}  // namespace game
