#include "game/gameplay/GameplayController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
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
#include "game/ui/UIController.h"
#include "game/ui/panels/TutPanel.h"
#include "game/ui/Ultils.h"

namespace game {

namespace {
constexpr float kDecoMinOffset = 1.2f;
constexpr float kDecoMinHeight = 1.3f;
constexpr float kDecoMaxHeight = 1.5f;
constexpr float kRoadOverlap = 0.02f;
constexpr int kHalloweenLevelCap = 49;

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

void GameplayController::Awake() {
  // The wake only asks for the frame rate; the instance registers on its first search.
}

void GameplayController::Start() { OnTurnHalloweenMode(); }

void GameplayController::AddEndlessScore() {
  ++endlessScore;
  OnScoreChange.Invoke();
}

int32_t GameplayController::NormalLevelIndex() { return DataManager::Instance()->NormalLevelIndex(); }

void GameplayController::Update() {
  if (hasDetected && isContinue && engine::Input::GetPointerDown()) {
    hasDetected = false;
    isPlaying = true;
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
  haveGiftItem = nullptr;
  gameplayMode = GameplayMode::Normal;
  SoundController::Instance()->PlayOneShotClipByName(SoundController::START_GAME);
  if (HalloweenController::IsOn()) {
    curLevelData = dm->GetHalloweenLevel(dm->playerData.hlwLevel);
  } else {
    curLevelData = dm->GetLevel(dm->NormalLevelIndex());
    SoundController::Instance()->PlayBgMusicByName(SoundController::GAMEPLAY, true);
  }
  StartCoroutine(GenerateObstacle());
  if (curLevelData && curLevelData->level == 1 && !HalloweenController::IsOn()) StartCoroutine(Tutorial());
  FirebaseController::Instance()->TrackEvent("level_start", "level", std::to_string(dm->playerData.level));
  if (UIController* ui = UIController::Instance(); ui && ui->startIcon) {
    engine::Transform* icon = ui->startIcon->transform();
    Ultils::ShowBtn(icon);
    engine::Tweens::DelayedCall(kStartIconSeconds, [icon = engine::Ref<engine::Transform>(icon)] {
      if (icon) Ultils::HideBtn(icon.Get(), nullptr);
    });
  }
}

void GameplayController::OnStartEndlessMode() {
  gameplayMode = GameplayMode::Endless;
  StartCoroutine(EndlessSegments());
}

float GameplayController::RoadWidth() const {
  if (roads.empty() || !roads[0]) return 0;
  return roads[0]->boundsSize().x;
}

void GameplayController::PlaceDecoration(engine::SpriteRenderer* slot, float worldX) {
  DataManager* dm = DataManager::Instance();
  bool hlw = HalloweenController::IsOn();
  const auto& pool = hlw ? dm->hlwDecos : dm->decos;
  if (!pool.empty()) {
    const SpriteAsset& pick = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    slot->sprite = SpriteOf(hlw ? ContentPaths::kHalloweenDecos : ContentPaths::kDecos, pick);
  }
  engine::Transform* t = slot->transform();
  float z = t->localPosition.z;
  t->SetPosition({worldX, 0, t->position().z});
  t->localPosition.z = z;
  t->localPosition.y = engine::Random::Range(kDecoMinHeight, kDecoMaxHeight);
}

void GameplayController::OnTurnHalloweenMode() {
  if (isGenerated) return;
  isGenerated = true;
  DataManager* dm = DataManager::Instance();
  bool hlw = HalloweenController::IsOn();
  int theme = dm->playerData.level / kThemeLevels;
  if (!dm->bgs.empty()) theme %= static_cast<int>(dm->bgs.size());
  if (bg) {
    if (hlw) {
      bg->sprite = hlwBg;
    } else if (theme < static_cast<int>(dm->bgs.size())) {
      bg->sprite = SpriteOf(ContentPaths::kBgs, dm->bgs[static_cast<size_t>(theme)]);
    }
  }
  for (auto& road : roads) {
    if (!road) continue;
    if (hlw) {
      road->sprite = hlwRoad;
    } else if (theme < static_cast<int>(dm->streetBgs.size())) {
      road->sprite = SpriteOf(ContentPaths::kRoads, dm->streetBgs[static_cast<size_t>(theme)]);
    }
  }
  float w = RoadWidth();
  float roadLeft = roads.empty() || !roads[0] ? 0 : roads[0]->transform()->position().x - w / 2;
  for (size_t i = 0; i < decos.size(); ++i) {
    if (!decos[i]) continue;
    float r = engine::Random::Range(kDecoMinOffset, w / 4);
    PlaceDecoration(decos[i].Get(), r + roadLeft + w / 4 * static_cast<float>(i));
  }
  if (hlwPot) hlwPot->SetActive(hlw);
  if (batEff) batEff->SetActive(hlw);
}

void GameplayController::MoveRelativeToThePlayer(float speed) {
  const float dt = engine::Time::fixedDeltaTime;
  const float k = engine::Clamp01(dt);
  startPosRoad.x -= dt * speed;
  if (obstacleTrf) {
    engine::Vec3 p = obstacleTrf->localPosition;
    obstacleTrf->localPosition = startPosRoad + (p - startPosRoad) * k;
  }
  if (decoTrf) {
    engine::Vec3 target{startPosRoad.x * 0.5f, startPosRoad.y, 0};
    decoTrf->localPosition = target + (decoTrf->localPosition - target) * k;
  }
  float w = RoadWidth();
  if (!decos.empty()) {
    engine::SpriteRenderer* slot = decos[static_cast<size_t>(decoIndex) % decos.size()].Get();
    if (slot && std::fabs(slot->transform()->position().x) > w / 2) {
      PlaceDecoration(slot, engine::Random::Range(kDecoMinOffset, w / 4) + w / 2);
      ++decoIndex;
    }
  }
  if (roads.size() >= 2) {
    engine::SpriteRenderer* a = roads[static_cast<size_t>(roadIndex) % roads.size()].Get();
    engine::SpriteRenderer* b = roads[static_cast<size_t>(roadIndex + 1) % roads.size()].Get();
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
  const auto& templates =
      HalloweenController::IsOn() ? DataManager::Instance()->hlwObjects : DataManager::Instance()->objects;
  if (const engine::GameObject* finish = FindTemplate(templates, RoadObjectId::kFinish)) {
    engine::GameObject* go = engine::Instantiate(finish, obstacleTrf.Get());
    go->GetComponent<NPC>()->InitData(level->totalDistance);
  }
}

engine::Routine GameplayController::EndlessSegments() {
  DataManager* dm = DataManager::Instance();
  while (!hasDetected && !dm->levels.empty()) {
    curEndlessLv = engine::Random::Range(0, static_cast<int>(dm->levels.size()));
    const Level& level = dm->levels[static_cast<size_t>(curEndlessLv)];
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
  UIController* ui = UIController::Existing();
  if (!ui || !ui->tutPanel || !curLevelData || curLevelData->Milestone().empty()) co_return;
  engine::Ref<TutPanel> panel = ui->tutPanel;
  float first = curLevelData->Milestone()[0].distance;
  for (const Milestone& m : curLevelData->Milestone()) first = std::min(first, m.distance);
  co_await engine::Wait::Until([&] { return Distance() >= first + kTutorialLead; });
  if (!panel) co_return;
  panel->Show();
  co_await engine::Wait::Until([this] { return CheckEnermyScan(); });
  // During the first look every attempt to move brings the hint back and freezes the game.
  while (CheckEnermyScan() && panel) {
    co_await engine::Wait::Until(
        [&] { return !panel || (!panel->IsShowing() && playerController && playerController->IsMoving()); });
    if (!panel || !CheckEnermyScan()) break;
    panel->Show();
    co_await engine::Wait::NextFrame();
  }
}

float GameplayController::Distance() const { return playerController ? playerController->DistanceTraveled() : 0.0f; }

void GameplayController::ShowScreenCover(float coverDistance, int id, float showDistance) {
  if (HiddenObject* cover = UIController::Instance()->hiddenObject()) {
    cover->SetData(coverDistance, id, showDistance);
    cover->OnAction();
  }
}

engine::Routine GameplayController::LayOut(const Level& level, float start, bool endless) {
  std::vector<Milestone> placements = level.Milestone();
  std::stable_sort(placements.begin(), placements.end(),
                   [](const Milestone& a, const Milestone& b) { return a.distance < b.distance; });
  DataManager* dm = DataManager::Instance();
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
    const auto& templates = HalloweenController::IsOn() ? dm->hlwObjects : dm->objects;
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
      engine::GameObject* go = SmartPool::Instance()->Spawn(tmpl, obstacleTrf.Get());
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
  hasDetected = true;
  isPlaying = false;
  if (enermy) enermy->SetAnimation("found", false);
  if (playerController) {
    playerController->SetAnimation("lose", true);
    playerController->SetActiveCollider(false);
    if (playerController->audioSource) playerController->audioSource->Stop();
  }
  SoundController* sound = SoundController::Instance();
  sound->PlayOneShotClipByName(SoundController::PLAYER_DEAD);
  sound->PlayBgMusicByName(SoundController::BOSS_LOSE, false);
  SetActiveFovs(false);
  if (enermy) enermy->PauseAudioSource();
  Vibration::Vibrate(kCatchVibrateMs);
  DataManager::Instance()->TrackGameEvent(EventType::DetectByEnemy, 1);
}

void GameplayController::OnContinue() {
  if (playerController) playerController->SetAnimation("stand", true);
  if (enermy) {
    enermy->SetAnimation("idle", false);
    enermy->OnAction();
    enermy->StartEnemyAttack(NormalLevelIndex(), 0);
  }
  SoundController* sound = SoundController::Instance();
  sound->PlayBgMusicByName(HalloweenController::IsOn() ? SoundController::MENU() : SoundController::GAMEPLAY, true);
  isContinue = true;
}

void GameplayController::OnPlayerFinish() {
  DataManager* dm = DataManager::Instance();
  isPlaying = false;
  hasFinish = true;
  bool hlw = HalloweenController::IsOn();
  if (hlw) {
    dm->playerData.hlwLevel = std::min(dm->playerData.hlwLevel + 1, kHalloweenLevelCap);
  } else {
    FirebaseController::Instance()->TrackEvent("level_win", "level", std::to_string(dm->playerData.level));
    dm->SetCurLevel(dm->CurLevel() + 1);
    if (dm->CurLevel() >= static_cast<int32_t>(dm->levels.size())) dm->DrawFakeLevel();
  }
  SoundController::Instance()->PlayBgMusicByName(SoundController::WIN, true);
  if (playerController && playerController->audioSource) playerController->audioSource->Stop();
  SetActiveFovs(false);
  for (auto& npc : objects)
    if (npc && npc->isActiveAndEnabled()) npc->OnDisableObject();
  if (HiddenObject* cover = UIController::Instance()->hiddenObject()) cover->OnDisableObject();
  if (enermy) enermy->OnDisableObject();
  if (playerController) {
    engine::Transform* t = playerController->transform();
    engine::Tweens::MoveX(t, t->position().x + kWinStep, kWinStepSeconds).OnComplete([this] {
      if (playerController) playerController->SetAnimation("win", true);
      StartCoroutine(CameraFocus());
    });
  }
  if (hlw) {
    dm->TrackHalloweenGameEvent(HalloweenEventType::LevelCompleted, 1);
  } else {
    dm->TrackGameEvent(EventType::LevelCompleted, 1);
    dm->TrackChristmasGameEvent(ChristmasEventType::LevelCompleted, 1);
  }
}

engine::Routine GameplayController::CameraFocus() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !playerController) co_return;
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
  // The win panel opens here once it is built.
}

void GameplayController::SetActiveFovs(bool isActive) {
  for (auto& f : fovs)
    if (f) f->gameObject()->SetActive(isActive);
}

bool GameplayController::CheckEnermyScan() const {
  return !fovs.empty() && fovs[0] && fovs[0]->gameObject()->activeInHierarchy();
}

}  // namespace game
