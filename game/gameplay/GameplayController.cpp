/*
 * Runs one attempt as a state machine, from the first touch through running, looking, being caught
 * or winning, to its end. SetPhase is where the phase changes, and it derives most of the play
 * flags from it; the other methods pick the next phase and then drive the cat, the watcher, the
 * road, sound and listeners. Update moves things on from touches and distance, while the cones
 * report catches from outside. A catch leads either to a loss or to a continue that waits for a
 * touch, and a win plays a chain of tweens before it is announced.
 */
#include "game/gameplay/GameplayController.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/FieldOfView.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "game/platform/FirebaseController.h"
#include "game/platform/SoundController.h"
#include "game/platform/Vibration.h"

namespace game {

// The order of adding matters: the first cone alone decides whether the watcher counts as looking,
// and the catch effect pairs its held pictures with the cones by index.
void GameplayController::AddCone(FieldOfView* cone) { fovs.push_back(cone); }
void GameplayController::SetPlayer(PlayerController* cat) { playerController = cat; }
void GameplayController::SetWatcher(Enermy* watcher) { enermy = watcher; }

void GameplayController::Awake() {
  // The frame rate is the engine's; the instance registers on its first search.
}

void GameplayController::Start() {
  scenery_.OnTurnHalloweenMode();
  if (HalloweenController* hlw = HalloweenController::Instance())
    // The switch outlives the scene; the subscription goes with us.
    modeChange_ = hlw->onModeChange.Subscribe([this] { scenery_.FollowMode(); });
}

void GameplayController::AddEndlessScore() {
  ++endlessScore;
  engine::Trace::Emit("score", {{"score", endlessScore}});
  // Raised after the count goes up, so a listener that reads the score gets the new one.
  OnScoreChange.Invoke();
}

void GameplayController::SetPhase(AttemptPhase phase) {
  // Asking for the current phase again changes no flag and emits no trace, so callers may repeat a
  // request freely.
  if (phase == phase_) return;
  phase_ = phase;
  engine::Trace::EmitWith("phase", [&] { return engine::Trace::Fields{{"phase", AttemptPhaseName(phase)}}; });
  switch (phase) {
    case AttemptPhase::WaitingForTouch:
      isPlaying = false;
      hasDetected = false;
      isContinue = false;
      hasFinish = false;
      break;
    case AttemptPhase::Running:
    case AttemptPhase::Looking:
      isPlaying = true;
      hasDetected = false;  // isContinue keeps its value: it clears a moment after the resuming touch
      break;
    case AttemptPhase::Paused: isPlaying = false; break;
    case AttemptPhase::Caught:
      hasDetected = true;
      isPlaying = false;
      isContinue = false;
      break;
    // hasDetected stays true here, so a cone that reaches the cat before the resuming touch is
    // ignored; moving to Running or Looking clears it.
    case AttemptPhase::Continuing:
      hasDetected = true;
      isPlaying = false;
      isContinue = true;
      break;
    case AttemptPhase::Won:
      isPlaying = false;
      hasFinish = true;
      break;
    // The other flags keep their values: after a loss hasDetected is still true, so late cone
    // reports do nothing, and after a win hasFinish still blocks a second finish.
    case AttemptPhase::Over: isPlaying = false; break;
  }
}

AttemptPhase GameplayController::RunningPhase() const {
  return CheckEnermyScan() ? AttemptPhase::Looking : AttemptPhase::Running;
}

void GameplayController::StartLevelAttempt() {
  if (isPlaying) return;
  // The phase goes first, so isPlaying is already true when the attempt's listeners run and a
  // repeated start returns at the check above.
  SetPhase(AttemptPhase::Running);
  OnStartGame();
  if (enermy) enermy->SetAnimation("main_down", false);
}

void GameplayController::StartEndlessAttempt() {
  if (isPlaying) return;
  SetPhase(AttemptPhase::Running);
  OnStartEndlessMode();
  if (enermy) enermy->SetAnimation("hide", false);
}

// A hold acts only on a running attempt and a release only on a paused one. A hold asked for while
// Caught is ignored, and its later release cannot bring the attempt back to life.
void GameplayController::HoldPlay(bool hold) {
  if (hold && (phase_ == AttemptPhase::Running || phase_ == AttemptPhase::Looking)) {
    SetPhase(AttemptPhase::Paused);
  } else if (!hold && phase_ == AttemptPhase::Paused) {
    // Worked out afresh, not remembered, because the first cone may have been switched on or off
    // during the pause.
    SetPhase(RunningPhase());
  }
}

void GameplayController::OnAttemptLost() {
  // Only a catch still standing can be lost: once the player has continued, or the loss has been
  // announced, a further call does nothing.
  if (phase_ != AttemptPhase::Caught) return;
  SetPhase(AttemptPhase::Over);
  onLost.Invoke();
}

// The phase and isPlaying are left alone. The hint stops the animations and sound itself and tells
// listeners to hold, and tutorialPaused_ makes the next touch in Update end it.
void GameplayController::PauseForTutorial() {
  tutorialPaused_ = true;
  if (enermy) {
    enermy->SetTimeScaleAnim(0);
    enermy->PauseAudioSource();
  }
  if (playerController) {
    playerController->SetTimeScaleAnim(0);
    if (playerController->audioSource) playerController->audioSource->Pause();
  }
  if (SoundController* sound = SoundController::Instance()) sound->PauseBGM();
  onTutorialPause.Invoke(true);
}

void GameplayController::ResumeFromTutorial() {
  tutorialPaused_ = false;
  if (enermy) {
    enermy->SetTimeScaleAnim(1);
    enermy->ResumAudioSource();
  }
  if (playerController) playerController->SetTimeScaleAnim(1);
  onTutorialPause.Invoke(false);
}

int32_t GameplayController::NormalLevelIndex() {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->Rules().NormalLevelIndex() : 0;
}

void GameplayController::Update() {
  // The touch that closes the hint, like every touch, also stops the cat.
  if (tutorialPaused_ && engine::Input::GetPointerDown()) ResumeFromTutorial();
  if (phase_ == AttemptPhase::Continuing && engine::Input::GetPointerDown()) {
    // This clears hasDetected, so the cat can be caught again at once, while isContinue stays true
    // until the coroutine started below clears it.
    SetPhase(RunningPhase());
    StartCoroutine(ClearContinueLater());
  }
  // Tested after the touches, so an attempt resumed this frame can also finish in it.
  // OnPlayerFinish clears isPlaying and sets hasFinish, which stops a second win on the next
  // frame.
  if (isPlaying && !hasFinish && curLevelData && playerController && road_.Distance() >= curLevelData->totalDistance)
    OnPlayerFinish();
}

engine::Routine GameplayController::ClearContinueLater() {
  co_await engine::Wait::Seconds(kContinueClearDelay);
  isContinue = false;
}

void GameplayController::OnStartGame() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  haveGiftItem = nullptr;
  gameplayMode = GameplayMode::Normal;
  if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(SoundController::START_GAME);
  if (HalloweenController::IsOn()) {
    curLevelData = dm->Content().GetHalloweenLevel(dm->Record().hlwLevel);
  } else {
    curLevelData = dm->Content().GetLevel(dm->Rules().NormalLevelIndex());
    if (SoundController* sound = SoundController::Instance()) sound->PlayBgMusicByName(SoundController::GAMEPLAY, true);
  }
  if (curLevelData) StartCoroutine(road_.GenerateObstacle(*this, *curLevelData, NormalLevelIndex()));
  // The hint belongs to level 1 of the normal game; a Halloween level numbered 1 starts without
  // it.
  if (curLevelData && curLevelData->level == 1 && !HalloweenController::IsOn()) StartCoroutine(Tutorial());
  if (FirebaseController* firebase = FirebaseController::Instance())
    firebase->TrackEvent("level_start", "level", std::to_string(dm->Record().level));
  onAttemptStarted.Invoke();
}

void GameplayController::OnStartEndlessMode() {
  gameplayMode = GameplayMode::Endless;
  StartCoroutine(road_.EndlessSegments(*this));
}

void GameplayController::MoveRelativeToThePlayer(float speed) {
  // The road moves first because the scenery then follows the road's target.
  road_.Move(speed);
  scenery_.FollowRoad(road_.Target());
}

engine::Routine GameplayController::Tutorial() {
  const std::optional<float> hint = curLevelData ? RoadLayout::TutorialHintDistance(*curLevelData) : std::nullopt;
  if (!hint) co_return;
  // The lambda may refer to hint by reference: a coroutine's locals live in its frame and survive
  // the suspension.
  co_await engine::Wait::Until([&] { return road_.Distance() >= *hint; });
  PauseForTutorial();
  co_await engine::Wait::Until([this] { return CheckEnermyScan(); });
  // During the first look every attempt to move brings the hint back and freezes the game.
  while (CheckEnermyScan()) {
    co_await engine::Wait::Until([&] { return !tutorialPaused_ && playerController && playerController->IsMoving(); });
    // The wait above can outlast the look, as it ends only when the cat moves. Without this second
    // check the hint would appear after the cone had gone.
    if (!CheckEnermyScan()) break;
    PauseForTutorial();
    co_await engine::Wait::NextFrame();
  }
}

void GameplayController::OnEnermyDetectedPlayer() {
  if (hasDetected) return;
  // Sets hasDetected before anything else, so reports from the remaining rays and cones stop at
  // the check above and the loss is handled once.
  SetPhase(AttemptPhase::Caught);
  if (enermy) enermy->SetAnimation("found", false);
  if (playerController) {
    playerController->SetAnimation("lose", true);
    // Switching the collider off changes the physics world's version, which makes the reporting
    // cone cast its remaining rays again.
    playerController->SetActiveCollider(false);
    if (playerController->audioSource) playerController->audioSource->Stop();
  }
  if (SoundController* sound = SoundController::Instance()) {
    sound->PlayOneShotClipByName(SoundController::PLAYER_DEAD);
    sound->PlayBgMusicByName(SoundController::BOSS_LOSE, false);
  }
  SetActiveFovs(false);
  if (enermy) enermy->PauseAudioSource();
  Vibration::Vibrate(kCatchVibrateMs);
  if (DataManager* dm = DataManager::Instance()) dm->Rules().TrackGameEvent(EventType::DetectByEnemy, 1);
  // Last, so listeners find the phase at Caught, the lose animation set and the cones hidden. The
  // catch effect needs this order to freeze the right animation.
  onCaught.Invoke();
}

void GameplayController::OnContinue() {
  if (playerController) playerController->SetAnimation("stand", true);
  if (enermy) {
    enermy->SetAnimation("idle", false);
    enermy->OnAction();
    // An endless run goes on with the segment it was caught in, counted from the segment's
    // start (the watcher keeps the offset of the catch); a level starts its own schedule again.
    if (gameplayMode == GameplayMode::Endless) {
      enermy->StartEnemyAttack(road_.CurEndlessLv(), enermy->curLvDistanceTraveled);
    } else {
      enermy->StartEnemyAttack(NormalLevelIndex(), 0);
    }
  }
  if (SoundController* sound = SoundController::Instance())
    sound->PlayBgMusicByName(HalloweenController::IsOn() ? HalloweenController::MenuMusic() : SoundController::GAMEPLAY,
                             true);
  // Set once the cat and watcher are ready; isPlaying stays false until Update sees a touch.
  SetPhase(AttemptPhase::Continuing);
  onContinued.Invoke();
}

void GameplayController::OnPlayerFinish() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  SetPhase(AttemptPhase::Won);
  bool hlw = HalloweenController::IsOn();
  if (!hlw)
    if (FirebaseController* firebase = FirebaseController::Instance())
      firebase->TrackEvent("level_win", "level", std::to_string(dm->CurLevel()));
  // The win is the player's from this moment: the level and its gold are in the record before
  // any panel shows them.
  dm->Rules().WinLevel(hlw);
  if (SoundController* sound = SoundController::Instance()) sound->PlayBgMusicByName(SoundController::WIN, true);
  if (playerController && playerController->audioSource) playerController->audioSource->Stop();
  // With the phase already Won, this hides the cones without SetActiveFovs choosing Running or
  // Looking again.
  SetActiveFovs(false);
  road_.DisableSpawned();
  scenery_.HideScreenCover();
  if (enermy) enermy->OnDisableObject();
  if (playerController) {
    engine::Transform* t = playerController->transform();
    // The win is announced at the end of a chain: this step, the win animation, the camera move,
    // then EndWon. Where the cat or camera is missing, the chain is cut short but EndWon still
    // runs.
    engine::Tweens::MoveX(t, t->position().x + kWinStep, kWinStepSeconds).OnComplete([this] {
      if (playerController) playerController->SetAnimation("win", true);
      StartCoroutine(CameraFocus());
    });
  } else {
    EndWon();
  }
}

engine::Routine GameplayController::CameraFocus() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !playerController) {
    EndWon();
    co_return;
  }
  engine::Vec3 p = playerController->transform()->position();
  // Shared, not a local: the tween may outlive this routine if the scene goes first.
  auto done = std::make_shared<bool>(false);
  engine::Tweens::Move(cam->transform(), p + kCameraFocusOffset, kCameraFocusSeconds).OnComplete([done] {
    *done = true;
  });
  double nextZoom = engine::Time::time;
  while (!*done) {
    if (engine::Time::time >= nextZoom) {
      cam->orthographicSize -= kCameraZoomStep;
      // Counted from now, not from the missed deadline, so a long frame zooms by one step and does
      // not catch up with several.
      nextZoom = engine::Time::time + kCameraZoomInterval;
    }
    co_await engine::Wait::NextFrame();
  }
  EndWon();
}

void GameplayController::EndWon() {
  SetPhase(AttemptPhase::Over);
  onWon.Invoke();
}

void GameplayController::SetActiveFovs(bool isActive) {
  for (auto& f : fovs)
    if (f) f->gameObject()->SetActive(isActive);
  // Showing or hiding the cones is what moves a running attempt between Running and Looking. If
  // the first cone comes on during Running, the phase becomes Looking; in phases such as Caught or
  // Won it stays put.
  if (phase_ == AttemptPhase::Running || phase_ == AttemptPhase::Looking) SetPhase(RunningPhase());
}

bool GameplayController::CheckEnermyScan() const {
  // Reads the first cone only, and counts its parents too: under an inactive parent it is not a
  // look. No cones, or a first one that is gone, gives false.
  return !fovs.empty() && fovs[0] && fovs[0]->gameObject()->activeInHierarchy();
}

}  // namespace game
