#include "game/scenes/GameplayScene.h"

#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/DataManager.h"
#include "game/gameplay/CatchMoment.h"
#include "game/gameplay/FieldOfView.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "game/objects/SmartPool.h"
#include "game/scenes/GameLayers.h"
#include "game/scenes/GameplayCanvas.h"
#include "game/ui/InterfaceServices.h"

namespace game {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Camera: portrait, the cat low on the screen and the watcher above it.
constexpr Vec3 kCameraPosition{0.8f, 3.2f, -10};
constexpr float kCameraSize = 6.0f;
constexpr engine::Color kSkyColor{0.55f, 0.78f, 0.94f, 1};

// Scenery. The road's top edge is where the cat walks.
constexpr Vec3 kBackgroundPosition{0.8f, 3.2f, 5};
constexpr int kRoadTiles = 2;
constexpr float kRoadTop = 0.2f;
constexpr int kDecoSlots = 4;
constexpr int kBackgroundOrder = -100, kDecoOrder = -60, kRoadOrder = -50;
constexpr Vec3 kPumpkinLocal{2.6f, kRoadTop, 0};
// Bats fly right across the upper sky, a few at a time.
constexpr Vec3 kBatsPosition{-3.5f, 7, 0};
constexpr float kBatSize = 0.5f;
constexpr float kBatLifetime = 6;
constexpr float kBatSpeed = 1.6f;
constexpr float kBatsPerSecond = 0.8f;
constexpr float kBatSpread = 30;
constexpr float kBatsRadius = 1;

// The cat stands at world x = 0, so placements and the finish line up with it.
constexpr Vec3 kPlayerPosition{0, kRoadTop, 0};
constexpr Vec2 kPlayerColliderSize{0.5f, 0.8f};
constexpr Vec2 kPlayerColliderOffset{0, 0.4f};
constexpr int kPlayerOrder = 10;

// The watcher stands behind the road, its eyes near the centre of the sweep path (0, 4.54).
constexpr Vec3 kWatcherPosition{0, 1.95f, 0};
constexpr Vec3 kLeftEyeLocal{-0.25f, 2.6f, -0.02f};
constexpr Vec3 kRightEyeLocal{0.25f, 2.6f, -0.02f};
// The second eye hangs under an anchor at the eyes' height: a sweep places and drifts it by its
// local position, which then stays at that height instead of dropping to the watcher's feet.
constexpr Vec3 kEyeLineLocal{0, kRightEyeLocal.y, kRightEyeLocal.z};
constexpr int kWatcherOrder = -20;
constexpr float kConeFov = 40;
// The cones: a strong amber with a dark brown edge. The edge, not the hue, is what reads on the
// pale day sky, the orange sunset and the night alike, and amber against brown stays apart
// for players who cannot tell red from green.
constexpr engine::Color kConeColor{1.0f, 0.72f, 0.0f, 0.55f};
constexpr engine::Color kConeEdgeColor{0.42f, 0.16f, 0.0f, 0.95f};
constexpr int kConeOrder = 20;
constexpr int kConeEdgeOrder = kConeOrder + 1;
// The catch's flash covers the whole view, in front of everything on the road.
constexpr engine::Color kFlashColor{1, 1, 1, 0};
constexpr float kFlashHalfSize = 20;
constexpr int kFlashOrder = 100;
constexpr int kCones = 2;
constexpr Vec3 kMarkerLocal{0, 1.55f, -0.05f};

GameObject* SpriteObject(const char* name, engine::Transform* parent, const char* path, int order) {
  GameObject* go = GameObject::Create(name, parent);
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::SpriteRegistry::Get(path);
  sr->sortingOrder = order;
  return go;
}

engine::AudioSource* AddAudio(GameObject* go) { return go->AddComponent<engine::AudioSource>(); }

/// An object drawing a mesh in world coordinates (identity transform), with its own empty mesh.
engine::MeshFilter* MeshObject(const char* name, engine::Transform* parent, engine::Color color, int order) {
  GameObject* go = GameObject::Create(name, parent);
  auto* filter = go->AddComponent<engine::MeshFilter>();
  filter->mesh = std::make_shared<engine::Mesh>();
  auto* mr = go->AddComponent<engine::MeshRenderer>();
  mr->material.color = color;
  mr->sortingOrder = order;
  return filter;
}

/// The catching frame's picture of one cone: its fan and its edge, off until a catch.
GameObject* BuildHeldCone() {
  engine::MeshFilter* fan = MeshObject("CaughtFov", nullptr, kConeColor, kConeOrder);
  MeshObject("Edge", fan->transform(), kConeEdgeColor, kConeEdgeOrder);
  fan->gameObject()->SetActive(false);
  return fan->gameObject();
}

void BuildCatchMoment(GameplayController* gc) {
  GameObject* go = GameObject::Create("CatchMoment");
  auto* moment = go->AddComponent<CatchMoment>();
  for (size_t i = 0; i < gc->Cones().size(); ++i) moment->heldCones.push_back(BuildHeldCone());
  engine::MeshFilter* flash = MeshObject("CatchFlash", nullptr, kFlashColor, kFlashOrder);
  const Vec3 c = kCameraPosition;
  const float h = kFlashHalfSize;
  const Vec3 corners[] = {{c.x - h, c.y - h, 0}, {c.x + h, c.y - h, 0}, {c.x + h, c.y + h, 0}, {c.x - h, c.y + h, 0}};
  const int quad[] = {0, 1, 2, 0, 2, 3};
  flash->mesh->SetVertices(corners);
  flash->mesh->SetTriangles(quad);
  flash->mesh->RecalculateBounds();
  flash->gameObject()->SetActive(false);
  moment->flash = flash->GetComponent<engine::MeshRenderer>();
}

void BuildCamera() {
  GameObject* go = GameObject::Create("Main Camera");
  go->transform()->SetLocalPosition(kCameraPosition);
  auto* cam = go->AddComponent<engine::Camera>();
  cam->orthographicSize = kCameraSize;
  cam->backgroundColor = kSkyColor;
}

PlayerController* BuildPlayer() {
  // Built inactive so every component is in place before the cat wakes.
  GameObject* go = GameObject::Create("Player");
  go->SetActive(false);
  go->SetLayer(GameLayers::kPlayer);
  go->transform()->SetLocalPosition(kPlayerPosition);
  auto* anim = go->AddComponent<engine::SkeletonAnimation>();
  anim->skeletonName = "cat";
  anim->initialSkin = "cat_1";
  anim->initialAnimation = "stand";
  anim->sortingOrder = kPlayerOrder;
  auto* body = go->AddComponent<engine::Rigidbody2D>();
  body->bodyType = engine::RigidbodyType2D::Dynamic;
  body->gravityScale = 0;
  body->freezeRotation = true;
  auto* coll = go->AddComponent<engine::BoxCollider2D>();
  coll->SetSize(kPlayerColliderSize);
  coll->SetOffset(kPlayerColliderOffset);
  AddAudio(go);
  GameObject* vfx = GameObject::Create("UnlockSkinVfx", go->transform());
  auto* ps = vfx->AddComponent<engine::ParticleSystem>();
  ps->loop = false;
  ps->playOnAwake = false;
  auto* player = go->AddComponent<PlayerController>();
  go->SetActive(true);
  return player;
}

Enermy* BuildWatcher(GameplayController* gc) {
  GameObject* go = GameObject::Create("Enermy");
  go->SetActive(false);
  go->transform()->SetLocalPosition(kWatcherPosition);
  auto* anim = go->AddComponent<engine::SkeletonAnimation>();
  anim->skeletonName = "watcher";
  anim->initialSkin = "default";
  anim->initialAnimation = "hide";
  anim->initialLoop = false;
  anim->sortingOrder = kWatcherOrder;
  AddAudio(go);
  GameObject* leftEye = GameObject::Create("LeftEye", go->transform());
  leftEye->transform()->SetLocalPosition(kLeftEyeLocal);
  GameObject* eyeLine = GameObject::Create("EyeLine", go->transform());
  eyeLine->transform()->SetLocalPosition(kEyeLineLocal);
  GameObject* rightEye = SpriteObject("RightEye", eyeLine->transform(), "Gameplay/eye", kWatcherOrder + 1);
  rightEye->transform()->SetLocalPosition(kRightEyeLocal - kEyeLineLocal);
  GameObject* vfx = GameObject::Create("UnlockSkinVfx", go->transform());
  auto* ps = vfx->AddComponent<engine::ParticleSystem>();
  ps->loop = false;
  ps->playOnAwake = false;
  auto* enermy = go->AddComponent<Enermy>();
  enermy->leftEye = leftEye->transform();
  enermy->rightEye = rightEye->transform();

  // The cones draw in world coordinates, so their objects keep an identity transform.
  for (int i = 0; i < kCones; ++i) {
    GameObject* cone = GameObject::Create(i == 0 ? "Fov" : "Fov2");
    cone->SetActive(false);
    cone->AddComponent<engine::MeshFilter>();
    auto* mr = cone->AddComponent<engine::MeshRenderer>();
    mr->material.color = kConeColor;
    mr->sortingOrder = kConeOrder;
    auto* fov = cone->AddComponent<FieldOfView>();
    fov->layerMask = GameLayers::ConeMask();
    fov->fov = kConeFov;
    fov->MeshRenderer = mr;
    fov->edge = MeshObject("Edge", cone->transform(), kConeEdgeColor, kConeEdgeOrder);
    GameObject* marker = SpriteObject("Triangle", go->transform(), "Gameplay/coneMarker", kWatcherOrder + 2);
    marker->transform()->SetLocalPosition(kMarkerLocal);
    marker->SetActive(i == 0);
    fov->triangle = marker->transform();
    Vec3 eye = go->transform()->TransformPoint(i == 0 ? kLeftEyeLocal : kRightEyeLocal);
    fov->SetOrigin(eye, true);
    gc->AddCone(fov);
  }
  go->SetActive(true);
  return enermy;
}

void BuildScenery(GameplayController* gc) {
  SceneryParts parts;
  GameObject* bg = SpriteObject("Bg", nullptr, "Bgs/0", kBackgroundOrder);
  bg->transform()->SetLocalPosition(kBackgroundPosition);
  parts.bg = bg->GetComponent<engine::SpriteRenderer>();
  parts.hlwBg = engine::SpriteRegistry::Get("Halloween/bg");
  parts.hlwRoad = engine::SpriteRegistry::Get("Halloween/road");

  // The tiles ride on the road-object container, so the lane dashes scroll with the road; the
  // controller moves each tile that falls behind to follow the other one.
  float width = 0;
  for (int i = 0; i < kRoadTiles; ++i) {
    GameObject* tile = SpriteObject("Road", gc->Road().Container(), "Roads/0", kRoadOrder);
    auto* sr = tile->GetComponent<engine::SpriteRenderer>();
    width = sr->boundsSize().x;
    tile->transform()->SetLocalPosition({width * static_cast<float>(i), kRoadTop, 0});
    parts.roads.push_back(sr);
  }
  GameObject* deco = GameObject::Create("Decos");
  parts.decoTrf = deco->transform();
  for (int i = 0; i < kDecoSlots; ++i) {
    GameObject* slot = SpriteObject("Deco", deco->transform(), "Decos/0/bush", kDecoOrder);
    parts.decos.push_back(slot->GetComponent<engine::SpriteRenderer>());
  }
  // Halloween decorations, shown only in that mode: a pumpkin by the road, which it travels with,
  // and bats flitting across the sky.
  parts.hlwPot = SpriteObject("HlwPot", gc->Road().Container(), "Decos/Halloween/pumpkin", kDecoOrder + 1);
  parts.hlwPot->transform()->SetLocalPosition(kPumpkinLocal);
  parts.batEff = GameObject::Create("BatEff");
  parts.batEff->transform()->SetLocalPosition(kBatsPosition);
  auto* bats = parts.batEff->AddComponent<engine::ParticleSystem>();
  bats->sprite = engine::SpriteRegistry::Get("Halloween/bat");
  bats->startSize = bats->endSize = kBatSize;
  bats->startColor = bats->endColor = engine::Color{1, 1, 1, 1};
  bats->startLifetime = kBatLifetime;
  bats->startSpeed = kBatSpeed;
  bats->rateOverTime = kBatsPerSecond;
  bats->direction = 0;
  bats->spread = kBatSpread;
  bats->radius = kBatsRadius;
  bats->sortingOrder = kDecoOrder;
  gc->Scenery().SetParts(std::move(parts));
}

}  // namespace

void GameplayScene::Register() { engine::SceneManager::Register(kName, &GameplayScene::Build); }

void GameplayScene::Build() {
  // The road and the interface both work with the long-lived controllers: without one the scene
  // is not built at all, and the fault says which.
  if (const std::string missing = InterfaceServices::MissingLongLived(); !missing.empty()) {
    engine::Log::Error(InterfaceServices::FaultLine(missing));
    return;
  }
  BuildCamera();
  GameObject* controller = GameObject::Create("GameplayController");
  controller->SetActive(false);
  auto* gc = controller->AddComponent<GameplayController>();
  GameObject* container = GameObject::Create("Obstacles");
  gc->Road().SetContainer(container->transform());
  BuildScenery(gc);
  GameObject::Create("SmartPool")->AddComponent<SmartPool>();
  controller->SetActive(true);
  BuildPlayer();
  gc->SetWatcher(BuildWatcher(gc));
  BuildCatchMoment(gc);
  if (!BuildGameplayCanvas(nullptr)) return;
  DataManager::Instance()->OnGameplaySceneLoaded();
}

}  // namespace game
