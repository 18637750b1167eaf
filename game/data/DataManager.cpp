/*
 * Ties the player's record and the loaded content to engine callbacks. Waking fills both through
 * Load; afterwards pause, quit and gameplay scene changes save at once, while MarkForSaving only
 * raises a flag that LateUpdate turns into a save. Gold and level writes change the record in
 * memory and leave the saving to those paths.
 */
#include "game/data/DataManager.h"

#include <algorithm>
#include <ctime>

#include "engine/core/SceneManager.h"
#include "game/data/GameClock.h"
#include "game/data/GameContentLoader.h"

namespace game {

void DataManager::Awake() {
  UniqueSingleton::Awake();
  // A duplicate stops here, so it neither subscribes to scene changes nor loads a second record.
  if (!IsTheInstance()) return;
  sceneChanged_ = engine::SceneManager::activeSceneChanged().Subscribe(
      [this](const std::string&, const std::string& scene) {
        if (scene == kGameplayScene) OnGameplaySceneLoaded();
      });
  Load();
}

void DataManager::OnDestroy() { sceneChanged_.Reset(); }

void DataManager::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void DataManager::OnApplicationQuit() { Save(); }

void DataManager::OnGameplaySceneLoaded() { Save(); }

void DataManager::MarkForSaving() { saveDue_ = true; }

void DataManager::LateUpdate() {
  if (!saveDue_) return;
  // However many claims mark the record within one frame, the flag yields a single write.
  saveDue_ = false;
  Save();
}

// --- loading ------------------------------------------------------------------------------------

void DataManager::Load() {
  // Cleared first because the record and content loaders both append to this list.
  loadProblems_.clear();
  record_.Load(Now(), loadProblems_);
  content_ = GameContentLoader(loaders, loadProblems_).Load();
  Rules().CountDay();
  // Comes last, as it needs both the record and the content in place.
  record_.FitToContent(content_);
}

bool DataManager::Save() { return record_.Save(); }

bool DataManager::RecordReachedDisk() const { return record_.ReachedDisk(); }

// --- gold, the level and the clock ---------------------------------------------------------------

void DataManager::SetGold(int32_t value) {
  // Must precede the write: going from 50 to 80 leaves GoldBefore at 50. Only the upper end is
  // capped, so a negative value is stored unchanged.
  goldBefore_ = record_.Record().gold;
  record_.Record().gold = std::min(value, PlayerData::kMaxCount);
  onGoldChange_.Invoke();
}

void DataManager::SetCurLevel(int32_t value) { record_.Record().level = std::clamp(value, 0, PlayerData::kMaxCount); }

int DataManager::DayOfYear(int64_t unixSeconds) { return GameClock::DayOfYear(unixSeconds); }

int64_t DataManager::Now() { return clock ? clock() : static_cast<int64_t>(std::time(nullptr)); }

}  // namespace game
