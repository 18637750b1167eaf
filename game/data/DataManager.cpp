#include "game/data/DataManager.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "game/data/ContentPaths.h"
#include "game/data/GameClock.h"
#include "game/data/TableParser.h"

namespace game {
namespace {

using engine::Log;
using engine::PlayerPrefs;
using ItemStatus = SaveDataItem::ItemStatus;

// The fake-level draw replays levels from index 10 up to, not including, the table size - 5.
constexpr int32_t kFakeLevelFirst = 10;
constexpr int32_t kFakeLevelTailExcluded = 5;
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

/// Sets `value` into [low, high], logging the stored value and the one used instead.
template <class Int>
void ClampStored(std::string_view field, Int& value, Int low, Int high) {
  if (value >= low && value <= high) return;
  Int fixed = std::clamp(value, low, high);
  Log::Errorf("the stored {} {} is outside {} to {}; using {}", field, value, low, high, fixed);
  value = fixed;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
  return out;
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

void DataManager::Problem(std::string line) {
  Log::Error(line);
  loadProblems_.push_back(std::move(line));
}

// --- loading ------------------------------------------------------------------------------------

void DataManager::Load() {
  loadProblems_.clear();
  LoadPlayerData();

  LoadTable(ContentPaths::kLevelData, content_.levels_);
  LoadTable(ContentPaths::kItemData, content_.items_);
  LoadTable(ContentPaths::kShopData, content_.storeRows_);
  LoadTable(ContentPaths::kWinRewardData, content_.winRewards_);
  LoadTable(ContentPaths::kEventData, content_.missions_);

  content_.itemIcons_ = LoadSprites(ContentPaths::kIconShop);
  content_.roads_ = LoadSprites(ContentPaths::kRoads);
  content_.backgrounds_ = LoadSprites(ContentPaths::kBgs);
  FillUpRoads();

  content_.decorations_ = LoadSprites(ContentPaths::kDecos);
  content_.objectTemplates_ = LoadTemplates(ContentPaths::kObjects);

  LoadAudioClips();

  CountDay();

  LoadTable(ContentPaths::kHalloweenLevelData, content_.halloweenLevels_);
  content_.halloweenDecorations_ = LoadSprites(ContentPaths::kHalloweenDecos);
  LoadTable(ContentPaths::kHalloweenEventData, content_.halloweenSteps_);
  LoadTable(ContentPaths::kHalloweenWinRewardData, content_.halloweenWinRewards_);
  content_.halloweenObjectTemplates_ = LoadTemplates(ContentPaths::kHalloweenObjects);
  LoadTable(ContentPaths::kChristmasEventData, content_.christmasSteps_);

  FitStoredLevelsToTables();
  CreateSeasonalProgress();
}

namespace {

/// One stored copy of the record, and how it read.
struct StoredCopy {
  const char* where;
  std::string text;
  PlayerData::ReadResult read;

  /// The copy holds `field` and it read as its type (a list may have lost elements).
  bool Reads(const std::string& field) const {
    if (!read.data) return false;
    std::optional<Json> j = engine::JsonReader::ParseSalvaging<Json>(text, nullptr);
    if (!j || !j->contains(field)) return false;
    return std::find(read.mismatches.begin(), read.mismatches.end(), field) == read.mismatches.end();
  }
};

/// What is wrong with a copy that did not read cleanly, for the log.
std::string HowItRead(const PlayerData::ReadResult& read) {
  if (!read.data) return "is " + read.error;
  if (!read.missingProgress.empty()) return "lacks " + Joined(read.missingProgress);
  if (!read.mismatches.empty()) return "has fields that do not read as their types (" + Joined(read.mismatches) + ")";
  return "needed mending to read";
}

/// Every copy of the record the store keeps, newest first: the record, the file's backup of it,
/// then the same two as the backup file holds them.
std::vector<StoredCopy> StoredCopies() {
  std::vector<StoredCopy> copies;
  auto add = [&](const char* where, std::optional<std::string> text) {
    if (!text) return;
    for (const StoredCopy& copy : copies)
      if (copy.text == *text) return;
    PlayerData::ReadResult read = PlayerData::Read(*text);
    copies.push_back({where, std::move(*text), std::move(read)});
  };
  auto stored = [](const char* key) -> std::optional<std::string> {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetString(key);
  };
  add("the stored record", stored(DataManager::kPlayerDataKey));
  add("the backup record", stored(DataManager::kBackupKey));
  add("the backup file's record", PlayerPrefs::GetStringFromBackupFile(DataManager::kPlayerDataKey));
  add("the backup file's backup record", PlayerPrefs::GetStringFromBackupFile(DataManager::kBackupKey));
  return copies;
}

/// `base` with each field that did not read taken from the first later copy that reads it.
PlayerData Mended(const std::vector<StoredCopy>& copies, size_t base) {
  const StoredCopy& from = copies[base];
  std::optional<Json> record = engine::JsonReader::ParseSalvaging<Json>(from.text, nullptr);
  // Only fields whose whole value is unreadable: a list keeps its readable elements.
  for (const std::string& field : from.read.mismatches) {
    if (field.find_first_of(".[") != std::string::npos) continue;
    for (size_t i = base + 1; i < copies.size(); ++i) {
      if (!copies[i].Reads(field)) continue;
      (*record)[field] = (*engine::JsonReader::ParseSalvaging<Json>(copies[i].text, nullptr))[field];
      Log::Errorf("the stored \"{}\" does not read; taken from {}", field, copies[i].where);
      break;
    }
  }
  PlayerData mended;
  ReadRecord(*record, mended, nullptr);
  return mended;
}

}  // namespace

void DataManager::LoadPlayerData() {
  if (!PlayerPrefs::IsOpen()) Problem("the preference store is not open: the record cannot be kept");
  lastSavedText_.clear();
  playerData_ = PlayerData{};
  std::vector<StoredCopy> copies = StoredCopies();
  bool recordStored = PlayerPrefs::HasKey(kPlayerDataKey);
  if (recordStored && copies.front().read.Clean()) {
    playerData_ = std::move(*copies.front().read.data);
    lastSavedText_ = std::move(copies.front().text);
    MergeDuplicateItems();
    ClampStoredValues();
    return;
  }
  if (!copies.empty()) {
    for (const StoredCopy& copy : copies) {
      for (const std::string& mend : copy.read.mends) Log::Errorf("{}: {}", copy.where, mend);
      if (!copy.read.Clean()) Log::Errorf("{} {}", copy.where, HowItRead(copy.read));
    }
    auto base = std::find_if(copies.begin(), copies.end(), [](const StoredCopy& c) { return c.read.HasProgress(); });
    if (base != copies.end()) {
      playerData_ = Mended(copies, static_cast<size_t>(base - copies.begin()));
      Log::Errorf("the stored record is damaged or missing; loaded {}", base->where);
    } else {
      const StoredCopy& first = copies.front();
      Log::Errorf("no stored copy of the record holds the progress ({} {}); starting a new record", first.where,
                  HowItRead(first.read));
      if (first.read.data) playerData_ = std::move(*first.read.data);  // what little did read
    }
  }
  MergeDuplicateItems();
  ClampStoredValues();
  // A damaged record must never become the backup file's copy, and stays aside (with the
  // mended record, in one write) for whoever looks into what happened.
  if (!copies.empty()) PlayerPrefs::KeepBackupFile();
  if (recordStored) {
    std::string aside = RecordAsideKey();
    std::string text = playerData_.ToJsonText();
    if (PlayerPrefs::SetStrings({{aside, copies.front().text}, {kPlayerDataKey, text}})) lastSavedText_ = text;
    Log::Errorf("the damaged stored record is kept aside as \"{}\"", aside);
    PruneRecordsAside();
    return;
  }
  Save();
}

std::string DataManager::RecordAsideKey() const {
  // Past the highest number taken in this second, so a record never takes the key of one
  // pruned before it and always sorts as the newest.
  const std::string stem = kCorruptKeyPrefix + std::to_string(Now());
  long long last = -1;
  for (const std::string& key : PlayerPrefs::Keys()) {
    if (key == stem) last = std::max(last, 0LL);
    long long n = 0;
    if (key.size() > stem.size() + 1 && key.compare(0, stem.size() + 1, stem + "-") == 0 &&
        std::sscanf(key.c_str() + stem.size() + 1, "%lld", &n) == 1)
      last = std::max(last, n);
  }
  return last < 0 ? stem : stem + "-" + std::to_string(last + 1);
}

void DataManager::PruneRecordsAside() {
  std::vector<std::pair<std::pair<long long, long long>, std::string>> aside;
  for (const std::string& key : PlayerPrefs::Keys()) {
    if (key.rfind(kCorruptKeyPrefix, 0) != 0) continue;
    long long time = 0;
    long long n = 0;
    if (std::sscanf(key.c_str() + std::string_view(kCorruptKeyPrefix).size(), "%lld-%lld", &time, &n) < 1) continue;
    aside.push_back({{time, n}, key});
  }
  if (aside.size() <= kKeptRecordsAside) return;
  std::sort(aside.begin(), aside.end());
  for (size_t i = 0; i + kKeptRecordsAside < aside.size(); ++i) PlayerPrefs::DeleteKey(aside[i].second);
}

void DataManager::MergeDuplicateItems() {
  std::vector<SaveDataItem>& items = playerData_.collections;
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = items.size(); j-- > i + 1;) {
      if (items[j].id != items[i].id) continue;
      Log::Errorf("the collection holds item {} twice; one entry is kept, with the higher status", items[i].id);
      if (items[j].status > items[i].status) items[i].status = items[j].status;
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(j));
    }
  }
}

void DataManager::ClampStoredValues() {
  constexpr int32_t kMax = PlayerData::kMaxCount;
  PlayerData& d = playerData_;
  ClampStored("gold", d.gold, 0, kMax);
  ClampStored("level", d.level, 0, kMax);
  ClampStored("fakeLevel", d.fakeLevel, 0, kMax);
  ClampStored("dayLoginCount", d.dayLoginCount, -1, kMax);
  ClampStored("lastDayLogin", d.lastDayLogin, 0, PlayerData::kLastDayOfYear);
  ClampStored("buyShopCount", d.buyShopCount, 0, kMax);
  ClampStored("timeCdWatchAds", d.timeCdWatchAds, int64_t{0}, PlayerData::kMaxUnixSeconds);
  ClampStored("curLevelSkin", d.curLevelSkin, 0, kMax);
  ClampStored("timeCdEvent", d.timeCdEvent, int64_t{0}, PlayerData::kMaxUnixSeconds);
  ClampStored("timeLastDayLogin", d.timeLastDayLogin, int64_t{0}, PlayerData::kMaxUnixSeconds);
  ClampStored("besScoreEndlessMode", d.besScoreEndlessMode, 0, kMax);
  ClampStored("hlwLevel", d.hlwLevel, 0, PlayerData::kLastHalloweenLevel);
  for (SaveDataItem& item : d.collections) {
    auto status = static_cast<int>(item.status);
    ClampStored("collection status", status, static_cast<int>(ItemStatus::Locked),
                static_cast<int>(ItemStatus::HasUsed));
    item.status = static_cast<ItemStatus>(status);
  }
  for (auto& counter : d.playerEventDatas) ClampStored("mission counter", counter.value, 0, kMax);
  for (auto& counter : d.playerHlwEventDatas) ClampStored("Halloween counter", counter.value, 0, kMax);
  for (auto& counter : d.playerChristmasEventDatas) ClampStored("Christmas counter", counter.value, 0, kMax);
}

void DataManager::FitStoredLevelsToTables() {
  if (!content_.halloweenLevels_.empty())
    ClampStored("hlwLevel", playerData_.hlwLevel, 0, static_cast<int32_t>(content_.halloweenLevels_.size()) - 1);
  auto count = static_cast<int32_t>(content_.levels_.size());
  if (!content_.storeRows_.empty())
    ClampStored("buyShopCount", playerData_.buyShopCount, 0, static_cast<int32_t>(content_.storeRows_.size()) - 1);
  if (count == 0 || playerData_.level < count) return;
  // Past the table's end the replayed level is played: it must be one of the table's.
  if (playerData_.fakeLevel >= 0 && playerData_.fakeLevel < count) return;
  int32_t stored = playerData_.fakeLevel;
  DrawFakeLevel();
  if (playerData_.fakeLevel < 0 || playerData_.fakeLevel >= count) playerData_.fakeLevel = 0;
  Log::Errorf("the stored fakeLevel {} is outside the level table ({} levels); replaying level {}", stored, count,
              playerData_.fakeLevel);
}

template <class Row>
void DataManager::LoadTable(std::string_view name, std::vector<Row>& rows) {
  std::string path = std::string(ContentPaths::kTablesFolder) + std::string(name);
  std::string file = path + ".json";
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    rows.clear();
    Problem(file + ": missing");
    return;
  }
  std::vector<std::string> problems;
  TableParser::Parse(file, *text, rows, problems);
  for (std::string& line : problems) Problem(std::move(line));
}

std::vector<SpriteAsset> DataManager::LoadSprites(std::string_view folder) {
  return loaders.sprites ? loaders.sprites(folder) : ContentLoaders::DefaultSprites(folder);
}

std::vector<engine::Ref<engine::GameObject>> DataManager::LoadTemplates(std::string_view folder) {
  std::vector<std::string> problems;
  std::vector<engine::GameObject*> loaded =
      loaders.templates ? loaders.templates(folder, &problems) : ContentLoaders::DefaultTemplates(folder, &problems);
  for (std::string& line : problems) Problem(std::move(line));
  return {loaded.begin(), loaded.end()};
}

void DataManager::FillUpRoads() {
  if (content_.roads_.size() >= content_.backgrounds_.size()) return;
  if (content_.roads_.empty()) {
    Problem(
        fmt::format("{}: no road sprite for the {} backgrounds", ContentPaths::kRoads, content_.backgrounds_.size()));
    return;
  }
  while (content_.roads_.size() < content_.backgrounds_.size()) content_.roads_.push_back(content_.roads_.back());
}

void DataManager::LoadAudioClips() {
  content_.audioClips_.clear();
  std::string_view folder = ContentPaths::kAudioClip;
  std::vector<NamedClip> clips = loaders.clips ? loaders.clips(folder) : ContentLoaders::DefaultClips(folder);
  for (NamedClip& clip : clips) {
    if (content_.audioClips_.count(clip.name) > 0) {
      Problem(fmt::format("{}: a second clip named \"{}\"; the first one is kept", folder, clip.name));
      continue;
    }
    content_.audioClips_.emplace(clip.name, std::move(clip.clip));
  }
}

void DataManager::CreateSeasonalProgress() {
  if (playerData_.playerHlwEventDatas.empty()) {
    for (int type = 0; type < kHalloweenEventTypeCount; ++type) {
      playerData_.playerHlwEventDatas.push_back({static_cast<HalloweenEventType>(type), 0});
    }
  }
  for (const ChristmasEventData& step : content_.christmasSteps_) {
    auto& counters = playerData_.playerChristmasEventDatas;
    bool present = std::any_of(counters.begin(), counters.end(),
                               [&](const PlayerChristmasEventData& c) { return c.type == step.type; });
    if (!present) counters.push_back({step.type, 0});
  }
}

// --- saving -------------------------------------------------------------------------------------

bool DataManager::Save() {
  if (!PlayerPrefs::IsOpen()) {
    Log::Error("cannot save the record: the preference store is not open");
    return false;
  }
  std::string text = playerData_.ToJsonText();
  std::string previous = PlayerPrefs::GetString(kPlayerDataKey);
  if (previous == text) {
    // The store holds this record; a write of it that failed is tried again.
    if (PlayerPrefs::HasUnsavedChanges() && !PlayerPrefs::Save()) {
      Log::Error("the player record could not be saved; it stays pending");
      return false;
    }
    lastSavedText_ = std::move(text);
    return true;
  }
  // The backup is always a record that loads whole: a text we wrote ourselves or one that reads
  // cleanly with the player's progress in it; never a damaged or emptied one.
  bool previousIsGood = !previous.empty() && (previous == lastSavedText_ || PlayerData::Read(previous).Clean());
  // One write carries the backup and the record, so the file never holds one without the other.
  bool written = previousIsGood ? PlayerPrefs::SetStrings({{kBackupKey, previous}, {kPlayerDataKey, text}})
                                : PlayerPrefs::SetStrings({{kPlayerDataKey, text}});
  if (!written) {
    Log::Error("the player record could not be saved; the last saved one stays and this one is pending");
    return false;
  }
  engine::Trace::EmitWith("save", [&] {
    return engine::Trace::Fields{{"key", kPlayerDataKey}, {"bytes", text.size()}};
  });
  lastSavedText_ = std::move(text);
  Log::Info("player record saved");
  return true;
}

bool DataManager::RecordReachedDisk() const {
  return PlayerPrefs::IsOpen() && !PlayerPrefs::HasUnsavedChanges() && lastSavedText_ == playerData_.ToJsonText();
}

// --- gold, levels and days ----------------------------------------------------------------------

void DataManager::SetGold(int32_t value) {
  goldBefore_ = playerData_.gold;
  playerData_.gold = std::min(value, PlayerData::kMaxCount);
  onGoldChange_.Invoke();
}

void DataManager::SetCurLevel(int32_t value) { playerData_.level = std::clamp(value, 0, PlayerData::kMaxCount); }

void DataManager::DrawFakeLevel() {
  int32_t count = static_cast<int32_t>(content_.levels_.size());
  int32_t first = kFakeLevelFirst;
  int32_t end = count - kFakeLevelTailExcluded;
  if (end - first < 2) {
    Log::Warningf(
        "the level table holds {} levels, too few to draw a replayed level from {} to {}; "
        "drawing from the whole table",
        count, kFakeLevelFirst, count - kFakeLevelTailExcluded - 1);
    first = 0;
    end = count;
  }
  if (end <= first) {
    Log::Error("no level to replay: the level table is empty");
    return;
  }
  int32_t previous = playerData_.fakeLevel;
  bool previousIsCandidate = previous >= first && previous < end;
  if (previousIsCandidate && end - first == 1) return;  // the only level there is
  // One draw among the candidates other than the previous one: the same odds as drawing again
  // until it differs, without the loop.
  int32_t draw = engine::Random::Range(first, previousIsCandidate ? end - 1 : end);
  if (previousIsCandidate && draw >= previous) ++draw;
  playerData_.fakeLevel = draw;
}

int32_t DataManager::NormalLevelIndex() const {
  return playerData_.level < static_cast<int32_t>(content_.levels_.size()) ? playerData_.level : playerData_.fakeLevel;
}

const Level* DataManager::GetLevel(int32_t index) const {
  if (index >= 0 && index < static_cast<int32_t>(content_.levels_.size())) return &content_.levels_[index];
  Log::Errorf("level index {} is outside the level table ({} levels)", index, content_.levels_.size());
  return nullptr;
}

const Level* DataManager::GetHalloweenLevel(int32_t index) const {
  if (index >= 0 && index < static_cast<int32_t>(content_.halloweenLevels_.size()))
    return &content_.halloweenLevels_[index];
  Log::Errorf("Halloween level index {} is outside the Halloween level table ({} levels)", index,
              content_.halloweenLevels_.size());
  return nullptr;
}

bool DataManager::CountDay() {
  const int64_t now = Now();
  ResetStampsAhead(now);
  if (!GameClock::IsNewDay(playerData_.timeLastDayLogin, playerData_.lastDayLogin, now)) return false;
  playerData_.lastDayLogin = DayOfYear(now);
  playerData_.timeLastDayLogin = now;
  playerData_.dayLoginCount = std::min(playerData_.dayLoginCount, PlayerData::kMaxCount - 1) + 1;
  return true;
}

void DataManager::ResetStampsAhead(int64_t now) {
  PlayerData& d = playerData_;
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
  for (const ItemData& item : content_.items_)
    if (item.id == id) return &item;
  return nullptr;
}

SaveDataItem* DataManager::FindCollectionItem(int32_t id) {
  for (SaveDataItem& entry : playerData_.collections)
    if (entry.id == id) return &entry;
  return nullptr;
}

const SaveDataItem* DataManager::FindCollectionItem(int32_t id) const {
  return const_cast<DataManager*>(this)->FindCollectionItem(id);
}

std::vector<const ItemData*> DataManager::UnownedShopItems() const {
  std::vector<const ItemData*> out;
  for (const ItemData& item : content_.items_)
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
  playerData_.collections.push_back(std::move(entry));
  return playerData_.collections.back();
}

void DataManager::UpdateLevelUnlockItem() {
  for (const ItemData& item : content_.items_) {
    if (item.unlocktype != ItemUnlockType::Level || FindCollectionItem(item.id)) continue;
    if (item.count < playerData_.level) {
      GrantItem(item, ItemStatus::HasUnlocked);
    } else if (item.count == 0) {
      GrantItem(item, ItemStatus::HasUsed);  // a starting item, worn by a new record
    }
  }
  if (InterfaceHooks* ui = interfaceHooks_.Get()) ui->SetNotifiCollectionBtn();
}

void DataManager::UpdateDailyRewardItem() {
  std::vector<const ItemData*> daily;
  for (const ItemData& item : content_.items_)
    if (item.unlocktype == ItemUnlockType::DailyLogin) daily.push_back(&item);
  std::stable_sort(daily.begin(), daily.end(),
                   [](const ItemData* a, const ItemData* b) { return a->count < b->count; });
  for (const ItemData* item : daily) {
    if (item->count > playerData_.dayLoginCount || FindCollectionItem(item->id)) continue;
    GrantItem(*item, ItemStatus::HasUnlocked);
    if (InterfaceHooks* ui = interfaceHooks_.Get()) ui->ShowStartUnlockDailyPopup(*item);
    break;
  }
  if (InterfaceHooks* ui = interfaceHooks_.Get()) ui->SetNotifiDailyBtn();
}

const ShopData* DataManager::ShopRowInForce() const {
  if (content_.storeRows_.empty()) return nullptr;
  const auto last = static_cast<int32_t>(content_.storeRows_.size()) - 1;
  return &content_.storeRows_[static_cast<size_t>(std::clamp(playerData_.buyShopCount, 0, last))];
}

bool DataManager::CheckHaveEnoughGoldToBuyShop() const {
  const ShopData* row = ShopRowInForce();
  if (!row) {
    Log::Error("the store table is empty");
    return false;
  }
  return playerData_.gold >= row->price;
}

const ItemData* DataManager::GetCurItemLevel() const {
  const ItemData* next = nullptr;
  for (const ItemData& item : content_.items_) {
    if (item.unlocktype != ItemUnlockType::Level || item.count < playerData_.level || FindCollectionItem(item.id))
      continue;
    // Lowest count wins; on a tie the earlier one in the table stays.
    if (!next || item.count < next->count) next = &item;
  }
  return next;
}

void DataManager::TrackGameEvent(EventType eventType, int32_t value) {
  AddToCounter(kMissionsTrack, playerData_.playerEventDatas, eventType, value);
}

void DataManager::TrackHalloweenGameEvent(HalloweenEventType eventType, int32_t value) {
  AddToCounter(kHalloweenTrack, playerData_.playerHlwEventDatas, eventType, value);
}

void DataManager::TrackChristmasGameEvent(ChristmasEventType eventType, int32_t value) {
  AddToCounter(kChristmasTrack, playerData_.playerChristmasEventDatas, eventType, value);
}

int32_t DataManager::GetGiftPointEndlessMode() const {
  return playerData_.besScoreEndlessMode / kGiftPointStep * kGiftPointStep + kGiftPointStep;
}

}  // namespace game
