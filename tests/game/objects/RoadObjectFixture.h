#pragma once
// A gameplay scene with an empty road: no placements but the ones a test asks for, no looks, and
// the objects under test spawned from their shipped templates right in front of the cat. Steps
// are exact physics steps, and every sound the game asks for is recorded.

#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/NPC.h"
#include "game/objects/SmartPool.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {

class RoadObjectFixture : public GameFixture {
 protected:
  /// One frame of exactly one physics step.
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    GameFixture::SetUp();
    soundListener_ =
        engine::AudioSystem::Get().OnEvent().Add([this](const engine::AudioEvent& e) { sounds_.push_back(e); });
  }
  void TearDown() override {
    engine::AudioSystem::Get().OnEvent().Remove(soundListener_);
    GameFixture::TearDown();
  }

  /// Plays the first level of the table rewritten to `placements` ("distance_id") and `length`,
  /// with no looks and no tutorial, started as the start button does.
  void StartRoad(std::vector<std::string> placements = {}, float length = 500) {
    StartGame(0);
    Level& level = DataSetUp::Levels(Data())[0];
    level.level = 2;
    level.object = std::move(placements);
    level.totalDistance = length;
    level.enermyDataString.clear();
    level.GenerateMilestones();
    level.GenerateEnermyData();
    PressStart();
  }

  const engine::GameObject* Template(int id) {
    for (const auto& t : Data().Content().ObjectTemplates())
      if (t && t->GetComponent<NPC>()->id == id) return t.Get();
    return nullptr;
  }

  /// Spawns template `id` from the pool onto the road, `ahead` units in front of the cat.
  template <class T>
  T* SpawnAhead(int id, float ahead) {
    const engine::GameObject* tmpl = Template(id);
    EXPECT_NE(tmpl, nullptr) << "no template of id " << id;
    if (!tmpl) return nullptr;
    engine::GameObject* go = SmartPool::Instance()->Spawn(tmpl, Controller().Road().Container());
    T* object = go->GetComponent<T>();
    EXPECT_NE(object, nullptr) << "template " << id << " lacks the component";
    if (object) object->InitData(Distance() + ahead);
    return object;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kStep);
  }
  template <class F>
  bool StepsUntil(F done, int maxSteps) {
    for (int i = 0; i < maxSteps; ++i) {
      if (done()) return true;
      engine_->Frame(kStep);
    }
    return done();
  }

  /// How many times `clip` was started or played once on the source of object `object` (empty:
  /// on any source).
  int Played(std::string_view clip, std::string_view object = {}) const {
    int n = 0;
    for (const engine::AudioEvent& e : sounds_)
      if ((e.kind == engine::AudioEventKind::Play || e.kind == engine::AudioEventKind::OneShot) && e.clip == clip &&
          (object.empty() || e.object == object))
        ++n;
    return n;
  }

  /// The animation on track 0 of `anim`, or "" when none plays.
  template <class Anim>
  static std::string Current(Anim* anim) {
    const engine::TrackEntry* e = anim ? anim->AnimationState().GetCurrent(0) : nullptr;
    return e ? e->Name() : std::string();
  }

  std::vector<engine::AudioEvent> sounds_;

 private:
  int soundListener_ = 0;
};

}  // namespace game::test
