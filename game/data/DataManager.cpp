#include "game/data/DataManager.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "game/data/FakeLevel.h"
#include "game/data/GameClock.h"
#include "game/data/GameContentLoader.h"

namespace game {
namespace {

using engine::Log;
using ItemStatus = SaveDataItem::ItemStatus;

constexpr int32_t kGiftPointStep = 10;
// The names of the three counter tracks in the "progress" trace.
constexpr std::string_view kMissionsTrack = "missions";
constexpr std::string_view kHalloweenTrack = "halloween";
constexpr std::string_view kChristmasTrack = "christmas";

int32_t SaturatingAdd(int32_t count, int32_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{count} + value, 0, PlayerData::kMaxCount));
}

/// Adds to the counter of `type` on `track` ("missions", "halloween" or "christmas") and traces
/// its new value as a "progress" event.
template <class Progress, class Type>
void AddToCounter(std::string_view track, std::vector<Progress>& counters, Type type, int32_t value) {
  for (Progress& counter : counters) {
    if (counter.type == type) {
      counter.value = SaturatingAdd(counter.value, value);
      engine::Trace::EmitWith("progress", [&] {
        return engine::Trace::Fields{{"track", track}, {"type", static_cast<int32_t>(type)}, {"value", counter.value}};
      });
      return;
    }
  }
}

}  // namespace

void DataManager::Awake() {
  UniqueSingleton::Awake();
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
  saveDue_ = false;
  Save();
}

// --- loading ------------------------------------------------------------------------------------

void DataManager::Load() {
  loadProblems_.clear();
  record_.Load(Now(), loadProblems_);
  content_ = GameContentLoader(loaders, loadProblems_).Load();
  CountDay();
  record_.FitToContent(content_);
}

bool DataManager::Save() { return record_.Save(); }

bool DataManager::RecordReachedDisk() const { return record_.ReachedDisk(); }

// --- gold, levels and days ----------------------------------------------------------------------

void DataManager::SetGold(int32_t value) {
  goldBefore_ = record_.Record().gold;
  record_.Record().gold = std::min(value, PlayerData::kMaxCount);
  onGoldChange_.Invoke();
}

void DataManager::SetCurLevel(int32_t value) { record_.Record().level = std::clamp(value, 0, PlayerData::kMaxCount); }

void DataManager::DrawFakeLevel() {
  game::DrawFakeLevel(record_.Record(), static_cast<int32_t>(content_.Levels().size()));
}

int32_t DataManager::NormalLevelIndex() const {
  return record_.Record().level < static_cast<int32_t>(content_.Levels().size()) ? record_.Record().level
                                                                                 : record_.Record().fakeLevel;
}

const Level* DataManager::GetLevel(int32_t index) const {
  if (index >= 0 && index < static_cast<int32_t>(content_.Levels().size())) return &content_.Levels()[index];
  Log::Errorf("level index {} is outside the level table ({} levels)", index, content_.Levels().size());
  return nullptr;
}

const Level* DataManager::GetHalloweenLevel(int32_t index) const {
  if (index >= 0 && index < static_cast<int32_t>(content_.HalloweenLevels().size()))
    return &content_.HalloweenLevels()[index];
  Log::Errorf("Halloween level index {} is outside the Halloween level table ({} levels)", index,
              content_.HalloweenLevels().size());
  return nullptr;
}

bool DataManager::CountDay() {
  const int64_t now = Now();
  ResetStampsAhead(now);
  if (!GameClock::IsNewDay(record_.Record().timeLastDayLogin, record_.Record().lastDayLogin, now)) return false;
  record_.Record().lastDayLogin = DayOfYear(now);
  record_.Record().timeLastDayLogin = now;
  record_.Record().dayLoginCount = std::min(record_.Record().dayLoginCount, PlayerData::kMaxCount - 1) + 1;
  return true;
}

void DataManager::ResetStampsAhead(int64_t now) {
  PlayerData& d = record_.Record();
  for (auto [name, stamp] : {std::pair<const char*, int64_t*>{"timeLastDayLogin", &d.timeLastDayLogin},
                             {"timeCdWatchAds", &d.timeCdWatchAds},
                             {"timeCdEvent", &d.timeCdEvent}}) {
    int64_t was = *stamp;
    if (GameClock::ResetIfAhead(*stamp, now))
      Log::Warningf("the stored {} {} lies ahead of the clock ({}); it starts again from now", name, was, now);
  }
}

int DataManager::DayOfYear(int64_t unixSeconds) { return GameClock::DayOfYear(unixSeconds); }

int64_t DataManager::Now() { return clock ? clock() : static_cast<int64_t>(std::time(nullptr)); }

// --- items --------------------------------------------------------------------------------------

const ItemData* DataManager::FindItem(int32_t id) const {
  for (const ItemData& item : content_.Items())
    if (item.id == id) return &item;
  return nullptr;
}

SaveDataItem* DataManager::FindCollectionItem(int32_t id) {
  for (SaveDataItem& entry : record_.Record().collections)
    if (entry.id == id) return &entry;
  return nullptr;
}

const SaveDataItem* DataManager::FindCollectionItem(int32_t id) const {
  return const_cast<DataManager*>(this)->FindCollectionItem(id);
}

std::vector<const ItemData*> DataManager::UnownedShopItems() const {
  std::vector<const ItemData*> out;
  for (const ItemData& item : content_.Items())
    if (item.unlocktype == ItemUnlockType::Shop && !FindCollectionItem(item.id)) out.push_back(&item);
  return out;
}

SaveDataItem& DataManager::GrantItem(const ItemData& item, SaveDataItem::ItemStatus status) {
  if (SaveDataItem* held = FindCollectionItem(item.id)) {
    if (status > held->status) held->status = status;
    return *held;
  }
  SaveDataItem entry;
  entry.SetData(item.id, item.name, item.displayname, status, item.type, item.unlocktype);
  record_.Record().collections.push_back(std::move(entry));
  return record_.Record().collections.back();
}

void DataManager::UpdateLevelUnlockItem() {
  for (const ItemData& item : content_.Items()) {
    if (item.unlocktype != ItemUnlockType::Level || FindCollectionItem(item.id)) continue;
    if (item.count < record_.Record().level) {
      GrantItem(item, ItemStatus::HasUnlocked);
    } else if (item.count == 0) {
      GrantItem(item, ItemStatus::HasUsed);  // a starting item, worn by a new record
    }
  }
  if (InterfaceHooks* ui = interfaceHooks_.Get()) ui->SetNotifiCollectionBtn();
}

void DataManager::UpdateDailyRewardItem() {
  std::vector<const ItemData*> daily;
  for (const ItemData& item : content_.Items())
    if (item.unlocktype == ItemUnlockType::DailyLogin) daily.push_back(&item);
  std::stable_sort(daily.begin(), daily.end(),
                   [](const ItemData* a, const ItemData* b) { return a->count < b->count; });
  for (const ItemData* item : daily) {
    if (item->count > record_.Record().dayLoginCount || FindCollectionItem(item->id)) continue;
    GrantItem(*item, ItemStatus::HasUnlocked);
    if (InterfaceHooks* ui = interfaceHooks_.Get()) ui->ShowStartUnlockDailyPopup(*item);
    break;
  }
  if (InterfaceHooks* ui = interfaceHooks_.Get()) ui->SetNotifiDailyBtn();
}

const ShopData* DataManager::ShopRowInForce() const {
  if (content_.StoreRows().empty()) return nullptr;
  const auto last = static_cast<int32_t>(content_.StoreRows().size()) - 1;
  return &content_.StoreRows()[static_cast<size_t>(std::clamp(record_.Record().buyShopCount, 0, last))];
}

bool DataManager::CheckHaveEnoughGoldToBuyShop() const {
  const ShopData* row = ShopRowInForce();
  if (!row) {
    Log::Error("the store table is empty");
    return false;
  }
  return record_.Record().gold >= row->price;
}

const ItemData* DataManager::GetCurItemLevel() const {
  const ItemData* next = nullptr;
  for (const ItemData& item : content_.Items()) {
    if (item.unlocktype != ItemUnlockType::Level || item.count < record_.Record().level || FindCollectionItem(item.id))
      continue;
    // Lowest count wins; on a tie the earlier one in the table stays.
    if (!next || item.count < next->count) next = &item;
  }
  return next;
}

void DataManager::TrackGameEvent(EventType eventType, int32_t value) {
  AddToCounter(kMissionsTrack, record_.Record().playerEventDatas, eventType, value);
}

void DataManager::TrackHalloweenGameEvent(HalloweenEventType eventType, int32_t value) {
  AddToCounter(kHalloweenTrack, record_.Record().playerHlwEventDatas, eventType, value);
}

void DataManager::TrackChristmasGameEvent(ChristmasEventType eventType, int32_t value) {
  AddToCounter(kChristmasTrack, record_.Record().playerChristmasEventDatas, eventType, value);
}

int32_t DataManager::GetGiftPointEndlessMode() const {
  return record_.Record().besScoreEndlessMode / kGiftPointStep * kGiftPointStep + kGiftPointStep;
}

}  // namespace game
