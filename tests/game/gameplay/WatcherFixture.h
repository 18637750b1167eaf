#pragma once
// A small gameplay world for the watcher and its cones: the long-lived controllers the watcher
// talks to, a gameplay controller with its road container, the cat with its collider at world
// x 0, the watcher with its eyes and two cones. No level is started: tests set the run distance
// by moving the road container and start the look schedule themselves.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/FieldOfView.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "game/platform/FirebaseController.h"
#include "game/platform/SoundController.h"
#include "game/scenes/GameLayers.h"
#include "tests/game/support/GameFixture.h"

namespace game::test {

class WatcherFixture : public GameFixture {
 protected:
  // The shipped scene's layout: the cat's feet at y 0.2, the watcher's eye high above it.
  static constexpr engine::Vec3 kPlayerPosition{0, 0.2f, 0};
  static constexpr engine::Vec2 kPlayerColliderSize{0.7f, 0.8f};
  static constexpr engine::Vec2 kPlayerColliderOffset{0, 0.4f};
  static constexpr engine::Vec3 kWatcherPosition{0, 1.95f, 0};
  static constexpr engine::Vec3 kLeftEyeLocal{-0.25f, 2.6f, -0.02f};
  static constexpr engine::Vec3 kRightEyeLocal{0.25f, 2.6f, -0.02f};
  static constexpr float kConeFov = 40;
  static constexpr int kCones = 2;
  static constexpr float kStep = 0.02f;

  struct AnimRecord {
    std::string name;
    bool loop;
    int64_t fixedStep;  ///< physics steps run when it was set
    double time;        ///< scaled seconds when it was set
    float distance;
  };

  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    BuildLongLived();
    BuildController();
    BuildPlayer();
    BuildWatcher();
    animListener_ = engine::Trace::AddListener([this](std::string_view ev, const engine::Trace::Fields& f) {
      if (ev == "anim" && f.value("obj", "") == "Enermy")
        anims.push_back({f.value("name", ""), f.value("loop", false), engine::Time::fixedStepCount, engine::Time::time,
                         player->DistanceTraveled()});
    });
    engine::AudioSystem::Get().OnEvent().Add([this](const engine::AudioEvent& e) { audio.push_back(e); });
  }

  void TearDown() override {
    engine::Trace::RemoveListener(animListener_);
    GameFixture::TearDown();
  }

  void BuildLongLived() {
    engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    engine::GameObject* sound = engine::GameObject::Create("SoundController");
    sound->SetActive(false);
    auto* sc = sound->AddComponent<SoundController>();
    sc->sourceBGM = engine::GameObject::Create("BGM", sound->transform())->AddComponent<engine::AudioSource>();
    sc->sourceSFX = engine::GameObject::Create("SFX", sound->transform())->AddComponent<engine::AudioSource>();
    sound->SetActive(true);
    engine::GameObject::Create("FirebaseController")->AddComponent<FirebaseController>();
    engine::GameObject::Create("HalloweenController")->AddComponent<HalloweenController>();
  }

  void BuildController() {
    engine::GameObject* go = engine::GameObject::Create("GameplayController");
    go->SetActive(false);
    gc = go->AddComponent<GameplayController>();
    gc->obstacleTrf = engine::GameObject::Create("Obstacles")->transform();
    go->SetActive(true);
  }

  void BuildPlayer() {
    engine::GameObject* go = engine::GameObject::Create("Player");
    go->SetActive(false);
    go->layer = GameLayers::kPlayer;
    go->transform()->localPosition = kPlayerPosition;
    auto* anim = go->AddComponent<engine::SkeletonAnimation>();
    anim->skeletonName = "cat";
    anim->initialAnimation = "stand";
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Dynamic;
    body->gravityScale = 0;
    body->freezeRotation = true;
    playerCollider = go->AddComponent<engine::BoxCollider2D>();
    playerCollider->size = kPlayerColliderSize;
    playerCollider->offset = kPlayerColliderOffset;
    go->AddComponent<engine::AudioSource>();
    player = go->AddComponent<PlayerController>();
    go->SetActive(true);
  }

  void BuildWatcher() {
    engine::GameObject* go = engine::GameObject::Create("Enermy");
    go->SetActive(false);
    go->transform()->localPosition = kWatcherPosition;
    auto* anim = go->AddComponent<engine::SkeletonAnimation>();
    anim->skeletonName = "watcher";
    anim->initialSkin = "default";
    anim->initialAnimation = "hide";
    anim->initialLoop = false;
    go->AddComponent<engine::AudioSource>();
    engine::GameObject* leftEye = engine::GameObject::Create("LeftEye", go->transform());
    leftEye->transform()->localPosition = kLeftEyeLocal;
    engine::GameObject* rightEye = engine::GameObject::Create("RightEye", go->transform());
    rightEye->transform()->localPosition = kRightEyeLocal;
    engine::GameObject* vfx = engine::GameObject::Create("UnlockSkinVfx", go->transform());
    auto* ps = vfx->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    enemy = go->AddComponent<Enermy>();
    enemy->leftEye = leftEye->transform();
    enemy->rightEye = rightEye->transform();
    for (int i = 0; i < kCones; ++i) {
      engine::GameObject* cone = engine::GameObject::Create(i == 0 ? "Fov" : "Fov2");
      cone->SetActive(false);
      cone->AddComponent<engine::MeshFilter>();
      auto* mr = cone->AddComponent<engine::MeshRenderer>();
      auto* fov = cone->AddComponent<FieldOfView>();
      fov->layerMask = GameLayers::ConeMask();
      fov->fov = kConeFov;
      fov->MeshRenderer = mr;
      fov->triangle = engine::GameObject::Create("Triangle", go->transform())->transform();
      fov->SetOrigin(go->transform()->TransformPoint(i == 0 ? kLeftEyeLocal : kRightEyeLocal), true);
      gc->fovs.push_back(fov);
      cones.push_back(fov);
    }
    gc->enermy = enemy;
    go->SetActive(true);
  }

  /// The run distance, set by placing the road container as the cat's running would.
  void SetDistance(float d) { gc->obstacleTrf->localPosition.x = -d; }

  /// The level `index`'s look schedule replaced by `rows` ("10_2_3" each).
  void SetSchedule(std::vector<std::string> rows, int index = 0) {
    Level& level = Data().levels.at(static_cast<size_t>(index));
    level.enermyDataString = std::move(rows);
    level.GenerateEnermyData();
  }

  /// A cover on the cones' layers lying over the cat, as a dropped cover does.
  engine::BoxCollider2D* AddCover(engine::Vec2 center, engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::Create("Cover");
    go->layer = GameLayers::kCover;
    go->transform()->localPosition = engine::Vec3(center);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    return box;
  }
  /// Hides the cat from the watcher's eyes for the whole of a look.
  void CoverThePlayer() { AddCover({0, 1.6f}, {3, 0.3f}); }

  std::optional<AnimRecord> FindAnim(std::string_view name) const {
    for (const AnimRecord& a : anims)
      if (a.name == name) return a;
    return std::nullopt;
  }
  int CountAnims(std::string_view name) const {
    int n = 0;
    for (const AnimRecord& a : anims) n += a.name == name ? 1 : 0;
    return n;
  }
  /// Steps frames until the watcher has set `name`; returns its first record.
  std::optional<AnimRecord> FramesUntilAnim(std::string_view name, int maxFrames) {
    FramesUntil([&] { return FindAnim(name).has_value(); }, maxFrames);
    return FindAnim(name);
  }
  /// One physics step per frame, for tests that follow the watcher step by step.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kStep);
  }
  /// Sounds played on the object `object`'s source or as one-shots, by clip name.
  int CountAudio(engine::AudioEventKind kind, std::string_view object, std::string_view clip) const {
    int n = 0;
    for (const engine::AudioEvent& e : audio) n += e.kind == kind && e.object == object && e.clip == clip ? 1 : 0;
    return n;
  }

  GameplayController* gc = nullptr;
  PlayerController* player = nullptr;
  engine::BoxCollider2D* playerCollider = nullptr;
  Enermy* enemy = nullptr;
  std::vector<FieldOfView*> cones;
  std::vector<AnimRecord> anims;
  std::vector<engine::AudioEvent> audio;

 private:
  int animListener_ = 0;
};

}  // namespace game::test
