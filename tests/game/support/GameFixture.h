#pragma once
// A fixture that runs the real game headless: the shipped content, a fresh data directory, the
// long-lived controllers and the gameplay scene, stepped at a fixed dt with injected touches.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "game/scenes/GameSession.h"

namespace game {
class DataManager;
class GameplayController;
class PlayerController;
}  // namespace game

namespace game::test {

class GameFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;

  /// Creates the game and loads "Gameplay"; `level` is written into the save first when >= 0.
  void StartGame(int level = -1);
  /// As the home screen's start button does.
  void PressStart();
  void Frames(int n);
  /// Steps frames until `done` holds or `maxFrames` pass; returns whether it held.
  template <class F>
  bool FramesUntil(F done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine_->Frame(kDt);
    }
    return done();
  }
  void Press();
  void Release();

  DataManager& Data();
  GameplayController& Controller();
  PlayerController& Player();
  float Distance();
  /// Raises the endless run's score to `score` the way the run does, one point at a time.
  void RaiseEndlessScoreTo(int score);

  /// Trace events of one kind ("anim", "analytics"...), as JSON objects, in order.
  std::vector<engine::Trace::Fields> Events(std::string_view ev) const;

  std::unique_ptr<engine::Engine> engine_;

 private:
  // The record of one case lives only as long as the case: its saves are not flushed to disk,
  // which would make the waits for the disk most of a case's time.
  ScratchDataDir dataDir_;
  struct Recorded {
    std::string ev;
    engine::Trace::Fields fields;
  };
  std::vector<Recorded> trace_;
  int traceId_ = 0;
};

}  // namespace game::test
