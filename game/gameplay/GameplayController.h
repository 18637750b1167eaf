#pragma once
// GameplayController: one attempt at a numbered level or one endless run: its phase and the
// flags every gameplay piece consults, the start, the catch, the continue, the win and the
// endless score. It owns the attempt's road (RoadLayout) and its scenery (RoadScenery).
//
// The attempt's phase is one state (phase()); the flags the other pieces read are set with it,
// here only. The outcomes are published as events, for the interface to follow: gameplay never
// calls a panel.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemData.h"
#include "game/data/Level.h"
#include "game/data/Singleton.h"
#include "game/gameplay/AttemptPhase.h"
#include "game/gameplay/RoadLayout.h"
#include "game/gameplay/RoadScenery.h"
#include "game/gameplay/TracedFlag.h"

namespace game {

class FieldOfView;
class PlayerController;
class Enermy;

class GameplayController : public Singleton<GameplayController> {
  ENGINE_COMPONENT(GameplayController)

  /// A continue's touch clears isContinue this much later.
  static constexpr float kContinueClearDelay = 0.02f;
  static constexpr int kCatchVibrateMs = 50;
  /// On a win the cat steps this far right, then the camera closes in.
  static constexpr float kWinStep = 1.8f;
  static constexpr float kWinStepSeconds = 0.5f;
  static constexpr engine::Vec3 kCameraFocusOffset{1.7f, 1.5f, -10.0f};
  static constexpr float kCameraFocusSeconds = 0.5f;
  static constexpr float kCameraZoomStep = 0.1f;
  static constexpr float kCameraZoomInterval = 0.02f;

  /// Told after every change of the endless score; the top bar listens.
  engine::Event<> OnScoreChange;
  // The attempt's moments, for the interface and the tools.
  engine::Event<> onAttemptStarted;     ///< a numbered level started (the start icon shows)
  engine::Event<> onCaught;             ///< a cone reached the cat
  engine::Event<> onLost;               ///< a second after "found": the fail popup's moment
  engine::Event<> onContinued;          ///< a continue was granted
  engine::Event<> onWon;                ///< the camera has closed in: the win panel's moment
  engine::Event<bool> onTutorialPause;  ///< the "hold" hint shows (true) or goes (false)

  // The cast, set by the scene's builder; the cat registers itself when it wakes.
  const std::vector<engine::Ref<FieldOfView>>& Cones() const { return fovs; }
  void AddCone(FieldOfView* cone);
  PlayerController* Player() const { return playerController.Get(); }
  void SetPlayer(PlayerController* cat);
  Enermy* Watcher() const { return enermy.Get(); }
  void SetWatcher(Enermy* watcher);

  // The attempt's state, set with its phase.
  bool IsPlaying() const { return isPlaying; }
  bool HasDetected() const { return hasDetected; }
  /// A continue was granted and waits for its touch (or the touch came a moment ago).
  bool IsContinue() const { return isContinue; }
  bool HasFinish() const { return hasFinish; }
  GameplayMode Mode() const { return gameplayMode; }
  /// The level being played; none in an endless run.
  const Level* CurLevelData() const { return curLevelData; }
  /// The item a gift box on the road gave in this attempt, for the win panel to offer.
  const ItemData* HaveGiftItem() const { return haveGiftItem; }
  void KeepGiftItem(const ItemData* item) { haveGiftItem = item; }

  /// The attempt's road: its container, the distance run, the objects laid out on it.
  RoadLayout& Road() { return road_; }
  const RoadLayout& Road() const { return road_; }
  /// The attempt's sky, road tiles, decorations and screen covers.
  RoadScenery& Scenery() { return scenery_; }
  const RoadScenery& Scenery() const { return scenery_; }

  AttemptPhase phase() const { return phase_; }
  /// Moves the attempt to `phase` and sets the flags that go with it.
  void SetPhase(AttemptPhase phase);
  /// The home screen's start button: play begins and the level starts.
  void StartLevelAttempt();
  /// The endless panel's start button.
  void StartEndlessAttempt();
  /// A gift box's reward holds play (true) and lets it go again (false).
  void HoldPlay(bool hold);
  /// The fail popup's moment, a second after "found": the attempt is over unless continued.
  void OnAttemptLost();
  /// True while the tutorial's hint holds the game.
  bool IsTutorialPaused() const { return tutorialPaused_; }

  int32_t EndlessScore() const { return endlessScore; }
  /// Adds one to the endless score and tells the listeners.
  void AddEndlessScore();

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnStartGame();
  void OnStartEndlessMode();
  /// One physics step of road movement at `speed` world units per second.
  void MoveRelativeToThePlayer(float speed);
  void OnEnermyDetectedPlayer();
  void OnContinue();
  void OnPlayerFinish();
  void SetActiveFovs(bool isActive);
  bool CheckEnermyScan() const;
  /// The level record of a normal-track index; past the end of the table, the fake level's.
  static int32_t NormalLevelIndex();

 private:
  /// Level 1's lesson: the hint shows just past the first placement and again at every attempt
  /// to move while the first look is under way.
  engine::Routine Tutorial();
  engine::Routine CameraFocus();
  engine::Routine ClearContinueLater();
  /// The tutorial's hint holds the game: the cat and the watcher freeze, their sound and the
  /// music pause, until the next touch.
  void PauseForTutorial();
  void ResumeFromTutorial();
  /// Running, or Looking while the first cone is out.
  AttemptPhase RunningPhase() const;
  /// The camera has closed in: the attempt is over and the win panel's moment has come.
  void EndWon();

  std::vector<engine::Ref<FieldOfView>> fovs;
  engine::Ref<PlayerController> playerController;
  engine::Ref<Enermy> enermy;
  TracedFlag hasDetected{"hasDetected"};
  TracedFlag isPlaying{"isPlaying"};
  TracedFlag isContinue{"isContinue"};
  TracedFlag hasFinish{"hasFinish"};
  const Level* curLevelData = nullptr;
  const ItemData* haveGiftItem = nullptr;
  GameplayMode gameplayMode = GameplayMode::Normal;
  int32_t endlessScore = 0;
  AttemptPhase phase_ = AttemptPhase::WaitingForTouch;
  bool tutorialPaused_ = false;
  RoadLayout road_;
  RoadScenery scenery_;
  engine::Subscription modeChange_;
};

}  // namespace game
