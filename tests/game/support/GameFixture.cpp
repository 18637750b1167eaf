/*
 * Opens the game's files in a scratch directory, steps the engine by hand and records the trace
 * for tests to query. SetUp prepares engine and files but creates no game; StartGame does that, so
 * Data, Controller and Player, which dereference their instances, are for use after it. Injected
 * touches take effect as later frames run.
 */
#include "tests/game/support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "game/scenes/GameSession.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/scenes/AttemptFlow.h"
#include "sdk/Services.h"
#include "sdk/review/FakeInAppReview.h"

namespace game::test {

namespace {
constexpr engine::Vec2 kTouch{540, 1100};
}

void GameFixture::SetUp() {
  ASSERT_FALSE(dataDir_.path().empty()) << "no temporary data directory";
  engine::Log::SetConsoleEnabled(false);
  // Listening starts before the engine exists, so events from its start-up are recorded too.
  traceId_ = engine::Trace::AddListener([this](std::string_view ev, const engine::Trace::Fields& f) {
    trace_.push_back({std::string(ev), f});
  });
  engine_ = std::make_unique<engine::Engine>();
  game::SessionOptions options;
  if (const char* content = std::getenv("TIPTOE_CONTENT")) options.contentDir = content;
  options.dataDir = dataDir_.path().string();
  options.seed = 1;
  options.steppedFrames = true;
  options.probeUrl = game::LocalProbeUrl(options);
  std::string why;
  ASSERT_TRUE(game::OpenGameFiles(options, &why)) << why;
  // A review flow waits for the test that asks for it: no rating sheet covers the screen.
  sdk::Services::SetReview(std::make_shared<sdk::FakeInAppReview>());
}

void GameFixture::TearDown() {
  sdk::Services::Reset();
  // The engine goes while the preferences are still open and the trace listener is still attached.
  engine_.reset();
  engine::PlayerPrefs::Close();
  engine::Trace::RemoveListener(traceId_);
  engine::Log::SetConsoleEnabled(true);
}

void GameFixture::StartGame(int level) {
  AttemptFlow::CreateGame();
  // The level is set once the data manager exists and before the scene loads, so the scene starts
  // on it.
  if (level >= 0) Data().SetCurLevel(level);
  AttemptFlow::LoadScene(AttemptMode::Level);
}

void GameFixture::PressStart() { EXPECT_TRUE(AttemptFlow::Start(AttemptMode::Level)) << "no attempt waits to start"; }

void GameFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_->Frame(kDt);
}

void GameFixture::Press() { engine::Input::InjectPointerDown(kTouch); }
void GameFixture::Release() { engine::Input::InjectPointerUp(kTouch); }

DataManager& GameFixture::Data() { return *DataManager::Instance(); }
GameplayController& GameFixture::Controller() { return *GameplayController::Instance(); }
PlayerController& GameFixture::Player() { return *Controller().Player(); }
float GameFixture::Distance() { return Player().DistanceTraveled(); }

void GameFixture::RaiseEndlessScoreTo(int score) {
  // The loop can only add points, so a lower target would otherwise pass unnoticed.
  ASSERT_LE(Controller().EndlessScore(), score) << "the score only grows";
  while (Controller().EndlessScore() < score) Controller().AddEndlessScore();
}

// Returns copies, so a result stays valid while later frames add to the trace.
std::vector<engine::Trace::Fields> GameFixture::Events(std::string_view ev) const {
  std::vector<engine::Trace::Fields> out;
  for (const Recorded& r : trace_)
    if (r.ev == ev) out.push_back(r.fields);
  return out;
}

}  // namespace game::test
