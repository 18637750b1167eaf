/*
 * Builds a fixed display scene out of engine objects, with no game rules behind it. Register hands
 * Build to the scene manager; Build lays out the world through WorldSprite and Skeleton, then the
 * interface through UiElement and UiText. The world pieces share the draw orders and road height
 * set at the top. Once built, the only code here that runs per frame is DemoCone, which rewrites a
 * mesh it shares with its object's MeshFilter.
 */
#include "app/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Draw order of the world, back to front.
constexpr int kBackgroundOrder = -100;
constexpr int kDecorationOrder = -50;
constexpr int kRoadOrder = -10;
// Above the road but below the coin and the characters, so the half-clear cone does not tint them.
constexpr int kConeOrder = 5;
// The coin's sparkles draw at this order plus one, 9, which still leaves them behind the
// characters at 10.
constexpr int kPickupOrder = 8;
constexpr int kCharacterOrder = 10;

constexpr Vec3 kCameraPosition{0, 1.6f, -10};
constexpr float kCameraSize = 4.2f;
// World height shared by the road sprite, both characters' feet and the floor that cuts the cone's
// rays. The cone's origin, the coin and the decorations have heights of their own and do not
// follow it.
constexpr float kRoadTop = 0;
constexpr float kCharacterScale = 1.4f;
constexpr float kWatcherScale = 0.6f;

/// The watcher's cone as the game builds it: a fan of 101 rays from the origin, rebuilt into
/// the same mesh every frame, here swinging slowly so the still shows a cone mid-look.
class DemoCone : public engine::Behaviour {
  ENGINE_COMPONENT(DemoCone)

  static constexpr int kRays = 101;
  // Swing to either side of the centre. The speed below is in radians per second, so a full swing
  // and back takes about 4.2 seconds.
  static constexpr float kSwingDegrees = 8;
  static constexpr float kSwingSpeed = 1.5f;

  // Goes straight into the mesh, so it is in the cone object's own space; BuildWorld leaves that
  // object unmoved. It sits 0.28 in front of the watcher, which stands at x 2.0, and has to be
  // changed along with it.
  Vec2 origin{1.72f, 1.7f};
  float fov = 40;
  // Measured from the +x axis: 200 looks left and 20 degrees below level, so without the swing the
  // fan covers 180 to 220.
  float centreDegrees = 200;
  float viewDistance = 3.6f;

  // Needs a MeshFilter on the object already, as the pointer is used unchecked.
  void Awake() override {
    auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
    mesh_ = std::make_shared<engine::Mesh>();
    filter->mesh = mesh_;
    // Room for 102 vertices and 300 indices, taken once; clear() keeps it, so the rebuild in each
    // frame does not allocate.
    vertices_.reserve(kRays + 1);
    triangles_.reserve((kRays - 1) * 3);
  }

  void LateUpdate() override {
    // The edge of the fan with the largest angle, from which the rays step down: 220 at rest,
    // between 212 and 228 as it swings.
    const float start =
        centreDegrees + fov / 2 + kSwingDegrees * std::sin(static_cast<float>(engine::Time::time) * kSwingSpeed);
    // 101 rays bound 100 gaps, so a fov of 40 gives steps of 0.4 degrees and the last ray lands on
    // the far edge.
    const float step = fov / (kRays - 1);
    vertices_.clear();
    triangles_.clear();
    vertices_.push_back(origin);
    for (int i = 0; i < kRays; ++i) {
      const Vec2 dir = engine::Rotate({1, 0}, start - step * static_cast<float>(i));
      // Rays stop at the road, as they would on the ground's collider.
      float reach = viewDistance;
      // Height over the road divided by the fall per unit of length. At 220 degrees the fall is
      // 0.643, so the ray is cut at about 2.64; at 200 it could run 4.97 and keeps the full 3.6.
      // Level and rising rays skip this, which also avoids dividing by zero.
      if (dir.y < 0) reach = std::min(reach, (origin.y - kRoadTop) / -dir.y);
      vertices_.push_back(origin + dir * reach);
      // Vertex 0 is the origin and ray i is vertex i + 1, so each triangle joins the origin to the
      // previous ray and this one: {0, 1, 2} for i = 1. Ray 0 has no previous ray.
      if (i >= 1) triangles_.insert(triangles_.end(), {0, i, i + 1});
    }
    mesh_->SetVertices(vertices_);
    mesh_->SetTriangles(triangles_);
  }

 private:
  std::shared_ptr<engine::Mesh> mesh_;
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
};

// Returns the object so that a caller can add to it, as BuildWorld does with the coin's particles.
GameObject* WorldSprite(const char* name, const char* sprite, Vec3 position, int order, Vec3 scale = {1, 1, 1}) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale(scale);
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->sprite = engine::SpriteRegistry::Get(sprite);
  sr->sortingOrder = order;
  return go;
}

engine::SkeletonAnimation* Skeleton(const char* name, const char* skeleton, const char* skin, const char* animation,
                                    Vec3 position, float scale, bool faceLeft) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetLocalPosition(position);
  // Only x is negated, which mirrors the figure without turning it upside down.
  go->transform()->SetLocalScale({faceLeft ? -scale : scale, scale, 1});
  auto* anim = go->AddComponent<engine::SkeletonAnimation>();
  anim->skeletonName = skeleton;
  anim->initialSkin = skin;
  anim->initialAnimation = animation;
  anim->initialLoop = true;
  anim->sortingOrder = kCharacterOrder;
  return anim;
}

void BuildWorld() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->transform()->SetLocalPosition(kCameraPosition);
  camera->orthographicSize = kCameraSize;
  camera->backgroundColor = {0.53f, 0.78f, 0.94f, 1};

  WorldSprite("bg", "Bgs/0", {0, 2.2f, 0}, kBackgroundOrder);
  WorldSprite("road", "Roads/0", {0, kRoadTop, 0}, kRoadOrder);
  WorldSprite("deco_lamp", "Decos/0/lamp", {-2.1f, 1.35f, 0}, kDecorationOrder, {1.2f, 1.2f, 1});
  WorldSprite("deco_bush", "Decos/0/bush", {0.4f, 1.3f, 0}, kDecorationOrder);

  GameObject* cone = GameObject::Create("fov");
  // Has to come before DemoCone is added, whose Awake looks it up.
  cone->AddComponent<engine::MeshFilter>();
  cone->AddComponent<engine::MeshRenderer>()->SetMaterial({"cone", {1, 0.93f, 0.35f, 0.55f}});
  cone->GetComponent<engine::MeshRenderer>()->sortingOrder = kConeOrder;
  cone->AddComponent<DemoCone>();

  Skeleton("player", "cat", "cat_1", "run", {-1.2f, kRoadTop, 0}, kCharacterScale, false);
  Skeleton("enermy", "watcher", "boss_1", "scan", {2.0f, kRoadTop, 0}, kWatcherScale, true);

  GameObject* coin = WorldSprite("coin", "Gameplay/coin", {0.1f, 0.55f, 0}, kPickupOrder, {1.3f, 1.3f, 1});
  auto* sparkle = coin->AddComponent<engine::ParticleSystem>();
  // At 30 a second, each living 0.7 seconds, about 21 sparkles are in the air at once.
  sparkle->rateOverTime = 30;
  sparkle->startLifetime = 0.7f;
  sparkle->startSpeed = 0.8f;
  sparkle->startSize = 0.09f;
  sparkle->endSize = 0.02f;
  sparkle->radius = 0.3f;
  sparkle->startColor = {1, 0.95f, 0.5f, 1};
  // Ends with zero alpha, so sparkles fade out instead of vanishing at the end of their life.
  sparkle->endColor = {1, 1, 1, 0};
  sparkle->sortingOrder = kPickupOrder + 1;
}

// Anchors the element to a single point, which makes `size` its plain size, and puts the pivot at
// the same relative spot. `position` is then the offset between matching corners: anchor {0, 1}
// with {40, -60} sets the top left corner 40 in and 60 down from the parent's.
engine::RectTransform* UiElement(const char* name, engine::Transform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  auto* rt =
      static_cast<engine::RectTransform*>(GameObject::CreateWith<engine::RectTransform>(name, parent)->transform());
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

engine::Text* UiText(const char* name, engine::Transform* parent, const char* text, int size, Vec2 anchor,
                     Vec2 position, Vec2 box, Color color) {
  auto* t = UiElement(name, parent, anchor, position, box)->gameObject()->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  // Texts take no touches, so a press on one can reach what lies beneath.
  t->raycastTarget = false;
  return t;
}

void BuildCanvas() {
  GameObject* root = GameObject::CreateWith<engine::RectTransform>("Canvas");
  root->AddComponent<engine::CanvasScaler>();
  root->AddComponent<engine::Canvas>();
  engine::Transform* canvas = root->transform();
  constexpr Color kInk{0.12f, 0.12f, 0.18f, 1};
  constexpr Color kWhite{1, 1, 1, 1};

  // Top bar: a gold counter made of a panel image, the coin icon and its amount.
  auto* bar = UiElement("goldBar", canvas, {0, 1}, {40, -60}, {330, 110})->gameObject()->AddComponent<engine::Image>();
  bar->color = {0.1f, 0.1f, 0.16f, 0.65f};
  auto* icon =
      UiElement("icon", bar->transform(), {0, 0.5f}, {20, 0}, {80, 80})->gameObject()->AddComponent<engine::Image>();
  icon->sprite = engine::SpriteRegistry::Get("Gameplay/coin");
  UiText("goldTxt", bar->transform(), "1250", 60, {1, 0.5f}, {-30, 0}, {200, 100}, kWhite)->alignment =
      engine::TextAlign::MiddleRight;

  UiText("title", canvas, "tiptoe", 150, {0.5f, 1}, {0, -230}, {900, 200}, kInk);
  // The title's box starts 230 below the top edge and is 200 high, so the hint begins where it
  // ends, at 430.
  UiText("hint", canvas, "Hold to stop under a cover.\nLet go to run.", 52, {0.5f, 1}, {0, -430}, {900, 160}, kInk);

  // The start button (its sprite carries the play arrow) and its caption.
  auto* start = UiElement("startBtn", canvas, {0.5f, 0}, {0, 330}, {560, 224});
  start->gameObject()->AddComponent<engine::Image>()->sprite = engine::SpriteRegistry::Get("Gameplay/startIcon");
  start->gameObject()->AddComponent<engine::Button>();
  // Hangs from the canvas, not from the button, so moving the button leaves it behind. Its box
  // ends 180 above the bottom edge, below the button's lower edge at 330.
  UiText("startTxt", canvas, "Tap to play", 64, {0.5f, 0}, {0, 80}, {700, 100}, kWhite);
}

}  // namespace

void DemoScene::Register() { engine::SceneManager::Register(kName, &DemoScene::Build); }

void DemoScene::Build() {
  BuildWorld();
  BuildCanvas();
}

}  // namespace app
