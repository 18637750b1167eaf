#include "game/gameplay/GameplayController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRegistry.h"
#include "game/data/ContentPaths.h"
#include "game/data/DataManager.h"
#include "game/data/RoadObjectIds.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/FieldOfView.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/AutoActivationObject.h"
#include "game/objects/Enermy.h"
#include "game/objects/HiddenObject.h"
#include "game/objects/NPC.h"
#include "game/objects/SmartPool.h"
#include "game/platform/FirebaseController.h"
#include "game/platform/SoundController.h"
#include "game/platform/Vibration.h"

namespace game {

namespace {
constexpr float kDecoMinOffset = 1.2f;
constexpr float kDecoMinHeight = 1.3f;
constexpr float kDecoMaxHeight = 1.5f;
constexpr float kRoadOverlap = 0.02f;

// A sprite of one of the data manager's folders ("sprites/Bgs" and the like).
engine::SpritePtr SpriteOf(std::string_view folder, const SpriteAsset& asset) {
  constexpr std::string_view kSpritesRoot = "sprites/";
  if (folder.substr(0, kSpritesRoot.size()) == kSpritesRoot) folder.remove_prefix(kSpritesRoot.size());
  return engine::SpriteRegistry::Get(std::string(folder) + "/" + asset.name);
}

const engine::GameObject* FindTemplate(const std::vector<engine::Ref<engine::GameObject>>& templates, int id) {
  for (const auto& t : templates)
    if (t)
      if (const NPC* npc = t->GetComponent<NPC>(); npc && npc->id == id) return t.Get();
  return nullptr;
}
}  // namespace

void GameplayController::AddCone(FieldOfView* cone) { fovs.push_back(cone); }
void GameplayController::SetPlayer(PlayerController* cat) { playerController = cat; }
void GameplayController::SetWatcher(Enermy* watcher) { enermy = watcher; }
void GameplayController::SetRoadContainer(engine::Transform* container) { obstacleTrf = container; }
void GameplayController::SetScenery(SceneryParts parts) { scenery = std::move(parts); }

void GameplayController::SetScreenCovers(HiddenObject* normal, HiddenObject* halloween) {
  normalHiddenObject = normal;
  hlwHiddenObject = halloween;
}

void GameplayController::Awake() {
  // The frame rate is the engine's; the instance registers on its first search.
}

void GameplayController::Start() {
  OnTurnHalloweenMode();
  if (HalloweenController* hlw = HalloweenController::Instance())
    // The switch outlives the scene; the subscription goes with us.
    modeChange_ = hlw->onModeChange.Subscribe([this] { OnHalloweenModeChanged(); });
}

void GameplayController::OnHalloweenModeChanged() {
  // The scene stays, so its backdrop, road and decorations change in place, where they stand.
  ShowModeBackdrop();
  for (auto& deco : scenery.decos)
    if (deco) DressDecoration(deco.Get());
}

void GameplayController::AddEndlessScore() {
  ++endlessScore;
  engine::Trace::Emit("score", {{"score", endlessScore}});
  OnScoreChange.Invoke();
}

void GameplayController::SetPhase(AttemptPhase phase) {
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
    case AttemptPhase::Continuing:
      hasDetected = true;
      isPlaying = false;
      isContinue = true;
      break;
    case AttemptPhase::Won:
      isPlaying = false;
      hasFinish = true;
      break;
    case AttemptPhase::Over: isPlaying = false; break;
  }
}

AttemptPhase GameplayController::RunningPhase() const {
  return CheckEnermyScan() ? AttemptPhase::Looking : AttemptPhase::Running;
}

void GameplayController::StartLevelAttempt() {
  if (isPlaying) return;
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

void GameplayController::HoldPlay(bool hold) {
  if (hold && (phase_ == AttemptPhase::Running || phase_ == AttemptPhase::Looking)) {
    SetPhase(AttemptPhase::Paused);
  } else if (!hold && phase_ == AttemptPhase::Paused) {
    SetPhase(RunningPhase());
  }
}

void GameplayController::OnAttemptLost() {
  if (phase_ != AttemptPhase::Caught) return;
  SetPhase(AttemptPhase::Over);
  onLost.Invoke();
}

HiddenObject* GameplayController::ScreenCover() const {
  return HalloweenController::IsOn() ? hlwHiddenObject.Get() : normalHiddenObject.Get();
}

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
    SetPhase(RunningPhase());
    StartCoroutine(ClearContinueLater());
  }
  if (isPlaying && !hasFinish && curLevelData && playerController && Distance() >= curLevelData->totalDistance)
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
  StartCoroutine(GenerateObstacle());
  if (curLevelData && curLevelData->level == 1 && !HalloweenController::IsOn()) StartCoroutine(Tutorial());
  if (FirebaseController* firebase = FirebaseController::Instance())
    firebase->TrackEvent("level_start", "level", std::to_string(dm->Record().level));
  onAttemptStarted.Invoke();
}

void GameplayController::OnStartEndlessMode() {
  gameplayMode = GameplayMode::Endless;
  StartCoroutine(EndlessSegments());
}

float GameplayController::RoadWidth() const {
  if (scenery.roads.empty() || !scenery.roads[0]) return 0;
  return scenery.roads[0]->boundsSize().x;
}

void GameplayController::DressDecoration(engine::SpriteRenderer* slot) {
  DataManager* dm = DataManager::Instance();
  bool hlw = HalloweenController::IsOn();
  const auto& pool = hlw ? dm->Content().HalloweenDecorations() : dm->Content().Decorations();
  if (pool.empty()) return;
  const SpriteAsset& pick = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
  slot->sprite = SpriteOf(hlw ? ContentPaths::kHalloweenDecos : ContentPaths::kDecos, pick);
}

void GameplayController::PlaceDecoration(engine::SpriteRenderer* slot, float worldX) {
  DressDecoration(slot);
  engine::Transform* t = slot->transform();
  float z = t->localPosition().z;
  t->SetPosition({worldX, 0, t->position().z});
  t->SetLocalPosition({t->localPosition().x, engine::Random::Range(kDecoMinHeight, kDecoMaxHeight), z});
}

void GameplayController::ShowModeBackdrop() {
  DataManager* dm = DataManager::Instance();
  bool hlw = HalloweenController::IsOn();
  int theme = dm->Record().level / kThemeLevels;
  if (!dm->Content().Backgrounds().empty()) theme %= static_cast<int>(dm->Content().Backgrounds().size());
  if (scenery.bg) {
    if (hlw) {
      scenery.bg->sprite = scenery.hlwBg;
    } else if (theme < static_cast<int>(dm->Content().Backgrounds().size())) {
      scenery.bg->sprite = SpriteOf(ContentPaths::kBgs, dm->Content().Backgrounds()[static_cast<size_t>(theme)]);
    }
  }
  for (auto& road : scenery.roads) {
    if (!road) continue;
    if (hlw) {
      road->sprite = scenery.hlwRoad;
    } else if (theme < static_cast<int>(dm->Content().Roads().size())) {
      road->sprite = SpriteOf(ContentPaths::kRoads, dm->Content().Roads()[static_cast<size_t>(theme)]);
    }
  }
  if (scenery.hlwPot) scenery.hlwPot->SetActive(hlw);
  if (scenery.batEff) scenery.batEff->SetActive(hlw);
}

void GameplayController::OnTurnHalloweenMode() {
  if (isGenerated) return;
  isGenerated = true;
  ShowModeBackdrop();
  float w = RoadWidth();
  float roadLeft = scenery.roads.empty() || !scenery.roads[0] ? 0 : scenery.roads[0]->transform()->position().x - w / 2;
  for (size_t i = 0; i < scenery.decos.size(); ++i) {
    if (!scenery.decos[i]) continue;
    float r = engine::Random::Range(kDecoMinOffset, w / 4);
    PlaceDecoration(scenery.decos[i].Get(), r + roadLeft + w / 4 * static_cast<float>(i));
  }
}

void GameplayController::MoveRelativeToThePlayer(float speed) {
  const float dt = engine::Time::fixedDeltaTime;
  const float k = engine::Clamp01(dt);
  startPosRoad.x -= dt * speed;
  if (obstacleTrf) {
    engine::Vec3 p = obstacleTrf->localPosition();
    obstacleTrf->SetLocalPosition(startPosRoad + (p - startPosRoad) * k);
  }
  if (scenery.decoTrf) {
    engine::Vec3 target{startPosRoad.x * 0.5f, startPosRoad.y, 0};
    scenery.decoTrf->SetLocalPosition(target + (scenery.decoTrf->localPosition() - target) * k);
  }
  float w = RoadWidth();
  if (!scenery.decos.empty()) {
    engine::SpriteRenderer* slot = scenery.decos[static_cast<size_t>(decoIndex) % scenery.decos.size()].Get();
    if (slot && std::fabs(slot->transform()->position().x) > w / 2) {
      PlaceDecoration(slot, engine::Random::Range(kDecoMinOffset, w / 4) + w / 2);
      ++decoIndex;
    }
  }
  if (scenery.roads.size() >= 2) {
    engine::SpriteRenderer* a = scenery.roads[static_cast<size_t>(roadIndex) % scenery.roads.size()].Get();
    engine::SpriteRenderer* b = scenery.roads[static_cast<size_t>(roadIndex + 1) % scenery.roads.size()].Get();
    if (a && b && std::fabs(a->transform()->position().x) > w) {
      engine::Vec3 bp = b->transform()->position();
      a->transform()->SetPosition({bp.x + w - kRoadOverlap, bp.y, bp.z});
      ++roadIndex;
    }
  }
}

engine::Routine GameplayController::GenerateObstacle() {
  const Level* level = curLevelData;
  if (!level) co_return;
  if (enermy) enermy->StartEnemyAttack(NormalLevelIndex(), 0);
  co_await LayOut(*level, 0, false);
  DataManager* dm = DataManager::Instance();
  if (!dm) co_return;
  const auto& templates =
      HalloweenController::IsOn() ? dm->Content().HalloweenObjectTemplates() : dm->Content().ObjectTemplates();
  if (const engine::GameObject* finish = FindTemplate(templates, RoadObjectId::kFinish)) {
    engine::GameObject* go = engine::Instantiate(finish, obstacleTrf.Get());
    go->GetComponent<NPC>()->InitData(level->totalDistance);
  }
}

engine::Routine GameplayController::EndlessSegments() {
  DataManager* dm = DataManager::Instance();
  while (dm && !hasDetected && !dm->Content().Levels().empty()) {
    curEndlessLv = engine::Random::Range(0, static_cast<int>(dm->Content().Levels().size()));
    const Level& level = dm->Content().Levels()[static_cast<size_t>(curEndlessLv)];
    const float start = Distance();
    if (enermy) enermy->StartEnemyAttack(curEndlessLv, start);
    co_await LayOut(level, start, true);
    co_await engine::Wait::Until([&] { return Distance() >= level.totalDistance + start; });
    if (enermy) enermy->isScanning = false;
    AddEndlessScore();
    for (auto& npc : objects)
      if (npc && npc->isActiveAndEnabled()) npc->OnDisableObject();
    co_await engine::Wait::Seconds(kSegmentPause);
  }
}

engine::Routine GameplayController::Tutorial() {
  if (!curLevelData || curLevelData->Milestone().empty()) co_return;
  float first = curLevelData->Milestone()[0].distance;
  for (const Milestone& m : curLevelData->Milestone()) first = std::min(first, m.distance);
  co_await engine::Wait::Until([&] { return Distance() >= first + kTutorialLead; });
  PauseForTutorial();
  co_await engine::Wait::Until([this] { return CheckEnermyScan(); });
  // During the first look every attempt to move brings the hint back and freezes the game.
  while (CheckEnermyScan()) {
    co_await engine::Wait::Until([&] { return !tutorialPaused_ && playerController && playerController->IsMoving(); });
    if (!CheckEnermyScan()) break;
    PauseForTutorial();
    co_await engine::Wait::NextFrame();
  }
}

float GameplayController::Distance() const { return playerController ? playerController->DistanceTraveled() : 0.0f; }

void GameplayController::ShowScreenCover(float coverDistance, int id, float showDistance) {
  if (HiddenObject* cover = ScreenCover()) {
    cover->SetData(coverDistance, id, showDistance);
    cover->OnAction();
  }
}

engine::Routine GameplayController::LayOut(const Level& level, float start, bool endless) {
  std::vector<Milestone> placements = level.Milestone();
  std::stable_sort(placements.begin(), placements.end(),
                   [](const Milestone& a, const Milestone& b) { return a.distance < b.distance; });
  DataManager* dm = DataManager::Instance();
  if (!dm) co_return;
  for (const Milestone& p : placements) {
    const float d = p.distance + start;
    if (p.id == RoadObjectId::kScreenCover || p.id == RoadObjectId::kScreenCoverToEnd) {
      co_await engine::Wait::Until([&] { return Distance() >= d; });
      // kScreenCoverToEnd keeps the cover to the end of the level (or of the endless segment).
      float show =
          p.id == RoadObjectId::kScreenCover ? kScreenCoverShowDistance : level.totalDistance - (Distance() - start);
      ShowScreenCover(d, p.id, show);
      continue;
    }
    // The mode is read at each placement: the Halloween switch changes the templates at once.
    const auto& templates =
        HalloweenController::IsOn() ? dm->Content().HalloweenObjectTemplates() : dm->Content().ObjectTemplates();
    const engine::GameObject* tmpl = FindTemplate(templates, p.id);
    if (!tmpl) {
      engine::Log::Errorf("dont exist npc id {0}", p.id);
      continue;
    }
    const NPC* proto = tmpl->GetComponent<NPC>();
    const bool obstacle = proto->type == NpcType::obstacle;
    if (endless && !obstacle && p.id == RoadObjectId::kGiftBox) continue;  // gift boxes stay off the endless road
    co_await engine::Wait::Until([&] { return Distance() >= d - kSpawnAhead; });
    const int count = !obstacle && p.id == RoadObjectId::kCoin ? kCoinRow : 1;
    for (int i = 0; i < count; ++i) {
      SmartPool* pool = SmartPool::Instance();
      if (!pool) co_return;
      engine::GameObject* go = pool->Spawn(tmpl, obstacleTrf.Get());
      NPC* npc = go->GetComponent<NPC>();
      if (count > 1) {
        npc->InitData(d + kCoinSpacing * static_cast<float>(i));
      } else if (endless) {
        npc->InitData(d);
      } else {
        npc->InitData(p);
      }
      objects.push_back(npc);
      if (auto* cover = go->GetComponent<AutoActivationObject>()) StartCoroutine(cover->OnActive());
    }
  }
}

void GameplayController::OnEnermyDetectedPlayer() {
  if (hasDetected) return;
  SetPhase(AttemptPhase::Caught);
  if (enermy) enermy->SetAnimation("found", false);
  if (playerController) {
    playerController->SetAnimation("lose", true);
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
      enermy->StartEnemyAttack(curEndlessLv, enermy->curLvDistanceTraveled);
    } else {
      enermy->StartEnemyAttack(NormalLevelIndex(), 0);
    }
  }
  if (SoundController* sound = SoundController::Instance())
    sound->PlayBgMusicByName(HalloweenController::IsOn() ? HalloweenController::MenuMusic() : SoundController::GAMEPLAY,
                             true);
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
  SetActiveFovs(false);
  for (auto& npc : objects)
    if (npc && npc->isActiveAndEnabled()) npc->OnDisableObject();
  if (HiddenObject* cover = ScreenCover()) cover->OnDisableObject();
  if (enermy) enermy->OnDisableObject();
  if (playerController) {
    engine::Transform* t = playerController->transform();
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
  if (phase_ == AttemptPhase::Running || phase_ == AttemptPhase::Looking) SetPhase(RunningPhase());
}

bool GameplayController::CheckEnermyScan() const {
  return !fovs.empty() && fovs[0] && fovs[0]->gameObject()->activeInHierarchy();
}

}  // namespace game
