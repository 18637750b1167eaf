#pragma once
// GameplayController: one attempt at a numbered level or one endless run. It holds the flags
// every gameplay piece consults, lays out the road, moves the world past the player each
// physics step, handles the catch, the continue and the win.
//
// The attempt's phase is one state (phase()); the flags the other pieces read are set with it,
// here only. The outcomes are published as events, for the interface to follow: gameplay never
// calls a panel.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemData.h"
#include "game/data/Level.h"
#include "game/data/Singleton.h"
#include "game/gameplay/AttemptPhase.h"
#include "game/gameplay/SceneryParts.h"
#include "game/gameplay/TracedFlag.h"

namespace game {

class FieldOfView;
class NPC;
class PlayerController;
class Enermy;
class HiddenObject;

class GameplayController : public Singleton<GameplayController> {
  ENGINE_COMPONENT(GameplayController)

  /// Placements spawn this far before the player reaches them.
  static constexpr float kSpawnAhead = 6.0f;
  /// The short screen cover stays this far.
  static constexpr float kScreenCoverShowDistance = 20.0f;
  /// The endless run rests this long between segments.
  static constexpr float kSegmentPause = 1.0f;
  /// A coin placement lays a row of three, this far apart.
  static constexpr int kCoinRow = 3;
  static constexpr float kCoinSpacing = 2.0f;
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
  static constexpr int kThemeLevels = 10;
  /// The tutorial's hint shows this far past the level's first placement.
  static constexpr float kTutorialLead = 1.5f;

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
  /// The screen covers of the two modes (the interface's canvas holds them; the road drives them).
  void SetScreenCovers(HiddenObject* normal, HiddenObject* halloween);

  // The attempt's state, set with its phase.
  bool IsPlaying() const { return isPlaying; }
  bool HasDetected() const { return hasDetected; }
  /// A continue was granted and waits for its touch (or the touch came a moment ago).
  bool IsContinue() const { return isContinue; }
  bool HasFinish() const { return hasFinish; }
  GameplayMode Mode() const { return gameplayMode; }
  /// The level being played; none in an endless run.
  const Level* CurLevelData() const { return curLevelData; }
  /// The level record of the endless run's current segment.
  int32_t CurEndlessLv() const { return curEndlessLv; }
  /// The item a gift box on the road gave in this attempt, for the win panel to offer.
  const ItemData* HaveGiftItem() const { return haveGiftItem; }
  void KeepGiftItem(const ItemData* item) { haveGiftItem = item; }

  // The road.
  /// The road-object container: every road object is its child, at local x = its distance.
  engine::Transform* RoadContainer() const { return obstacleTrf.Get(); }
  void SetRoadContainer(engine::Transform* container);
  /// Where the container is heading; it follows a step behind.
  const engine::Vec3& RoadTarget() const { return startPosRoad; }
  /// Every road object spawned in this attempt, in spawn order.
  const std::vector<engine::Ref<NPC>>& Spawned() const { return objects; }

  // The scenery.
  void SetScenery(SceneryParts parts);
  const SceneryParts& Scenery() const { return scenery; }
  /// How many times a road tile and a decoration slot have moved ahead of the cat.
  int32_t RecycledRoadTiles() const { return roadIndex; }
  int32_t RecycledDecorations() const { return decoIndex; }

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
  /// The screen cover of the current mode; null while none is built.
  HiddenObject* ScreenCover() const;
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
  /// Dresses the scene for the mode once: its backdrop and a first row of decorations.
  void OnTurnHalloweenMode();
  /// The level record of a normal-track index; past the end of the table, the fake level's.
  static int32_t NormalLevelIndex();

 private:
  engine::Routine GenerateObstacle();
  engine::Routine EndlessSegments();
  /// Level 1's lesson: the hint shows just past the first placement and again at every attempt
  /// to move while the first look is under way.
  engine::Routine Tutorial();
  /// Spawns a level's placements in distance order, each shifted by `start`, six units before
  /// the cat reaches it. The endless run places by bare distance and leaves gift boxes out.
  engine::Routine LayOut(const Level& level, float start, bool endless);
  void ShowScreenCover(float coverDistance, int id, float showDistance);
  float Distance() const;
  engine::Routine CameraFocus();
  engine::Routine ClearContinueLater();
  /// The tutorial's hint holds the game: the cat and the watcher freeze, their sound and the
  /// music pause, until the next touch.
  void PauseForTutorial();
  void ResumeFromTutorial();
  /// The Halloween switch changed: the backdrop, the road, the decorations and the Halloween
  /// decorations follow at once.
  void OnHalloweenModeChanged();
  /// The mode's sky and road (the level's theme outside Halloween), and the Halloween pumpkin and bats.
  void ShowModeBackdrop();
  /// A decoration of the mode's set, picked at random.
  void DressDecoration(engine::SpriteRenderer* slot);
  /// Running, or Looking while the first cone is out.
  AttemptPhase RunningPhase() const;
  /// The camera has closed in: the attempt is over and the win panel's moment has come.
  void EndWon();

  std::vector<engine::Ref<FieldOfView>> fovs;
  std::vector<engine::Ref<NPC>> objects;
  engine::Ref<PlayerController> playerController;
  engine::Ref<Enermy> enermy;
  TracedFlag hasDetected{"hasDetected"};
  TracedFlag isPlaying{"isPlaying"};
  TracedFlag isContinue{"isContinue"};
  TracedFlag hasFinish{"hasFinish"};
  const Level* curLevelData = nullptr;
  const ItemData* haveGiftItem = nullptr;
  engine::Ref<engine::Transform> obstacleTrf;
  SceneryParts scenery;
  int32_t decoIndex = 0, roadIndex = 0;
  engine::Vec3 startPosRoad{};
  GameplayMode gameplayMode = GameplayMode::Normal;
  int32_t endlessScore = 0;
  bool isGenerated = false;
  int32_t curEndlessLv = 0;
  engine::Ref<HiddenObject> normalHiddenObject;
  engine::Ref<HiddenObject> hlwHiddenObject;
  AttemptPhase phase_ = AttemptPhase::WaitingForTouch;
  bool tutorialPaused_ = false;
  engine::Subscription modeChange_;
  void PlaceDecoration(engine::SpriteRenderer* slot, float worldX);
  float RoadWidth() const;
};

}  // namespace game
