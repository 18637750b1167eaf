#pragma once
// The watcher and its cones in the shipped gameplay scene (the cat with its collider at world
// x 0, the watcher with its eyes and two cones), loaded as every attempt loads it. No level is
// started: tests set the run distance by moving the road container and start the look schedule
// themselves.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/DataManager.h"
#include "game/gameplay/FieldOfView.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "game/platform/SoundController.h"
#include "game/scenes/GameLayers.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {

class WatcherFixture : public GameFixture {
 protected:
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
    // The shipped gameplay scene, loaded as every attempt loads it; no attempt is started.
    StartGame();
    gc = &Controller();
    player = gc->Player();
    enemy = gc->Watcher();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(enemy, nullptr);
    playerCollider = player->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(playerCollider, nullptr);
    for (const auto& cone : gc->Cones()) cones.push_back(cone.Get());
    ASSERT_GE(cones.size(), 2u) << "the watcher looks with two cones";
    animListener_ = engine::Trace::AddListener([this](std::string_view ev, const engine::Trace::Fields& f) {
      if (ev == "anim" && f.value("obj", "") == "Enermy")
        anims.push_back({f.value("name", ""), f.value("loop", false), engine::Time::fixedStepCount, engine::Time::time,
                         player->DistanceTraveled()});
    });
    audioListener_ =
        engine::AudioSystem::Get().OnEvent().Add([this](const engine::AudioEvent& e) { audio.push_back(e); });
  }

  void TearDown() override {
    engine::AudioSystem::Get().OnEvent().Remove(audioListener_);
    engine::Trace::RemoveListener(animListener_);
    GameFixture::TearDown();
  }

  /// The run distance, set by placing the road container as the cat's running would.
  void SetDistance(float d) {
    engine::Transform* road = gc->Road().Container();
    road->SetLocalPosition({-d, road->localPosition().y, road->localPosition().z});
  }

  /// The level `index`'s look schedule replaced by `rows` ("10_2_3" each).
  void SetSchedule(std::vector<std::string> rows, int index = 0) {
    Level& level = DataSetUp::Levels(Data()).at(static_cast<size_t>(index));
    level.enermyDataString = std::move(rows);
    level.GenerateEnermyData();
  }

  /// A cover on the cones' layers lying over the cat, as a dropped cover does.
  engine::BoxCollider2D* AddCover(engine::Vec2 center, engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::Create("Cover");
    go->SetLayer(GameLayers::kCover);
    go->transform()->SetLocalPosition(engine::Vec3(center));
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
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
  int audioListener_ = 0;
};

}  // namespace game::test
