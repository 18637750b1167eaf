/*
 * Loads the player's record and all content tables, sprites, templates and clips once, then
 * answers questions about them and changes the record in memory. The record is read first, clamped
 * to fixed limits, and fitted to the tables after those are loaded. Content faults are logged and
 * gathered in loadProblems rather than stopping the load. Changes to gold, levels, items and
 * counters stay in memory until Save runs, which happens on pause, on quit and when the gameplay
 * scene becomes active. Save also keeps the previous good record as a backup, which loading falls
 * back on when the main one is damaged.
 */
#include "game/data/DataManager.h"

#include <algorithm>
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
#include "game/data/TableParser.h"

namespace game {
namespace {

using engine::Log;
using engine::PlayerPrefs;
using ItemStatus = SaveDataItem::ItemStatus;

// The fake-level draw replays levels from index 10 up to, not including, the table size - 5.
constexpr int32_t kFakeLevelFirst = 10;
// A table of 100 levels gives indexes 10 to 94. At least 17 levels are needed for two candidates
// (10 and 11); below that DrawFakeLevel uses the whole table.
constexpr int32_t kFakeLevelTailExcluded = 5;
// The Halloween track ends at its 50th level, which is then replayed.
constexpr int32_t kLastHalloweenLevel = 49;
constexpr int32_t kGiftPointStep = 10;
// The names of the three counter tracks in the "progress" trace.
constexpr std::string_view kMissionsTrack = "missions";
constexpr std::string_view kHalloweenTrack = "halloween";
constexpr std::string_view kChristmasTrack = "christmas";

// Adds in 64 bits so the sum cannot overflow before it is clamped. A negative value lowers the
// count, but not below 0.
int32_t SaturatingAdd(int32_t count, int32_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{count} + value, 0, PlayerData::kMaxCount));
}

/// Adds to the counter of `type` on `track` ("missions", "halloween" or "christmas") and traces
/// its new value as a "progress" event.
template <class Progress, class Type>
void AddToCounter(std::string_view track, std::vector<Progress>& counters, Type type, int32_t value) {
  // Only the first counter of the type is changed. When the list has none, nothing is added or
  // traced, so the counters must exist beforehand; CreateSeasonalProgress sees to that for the
  // seasonal tracks.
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
  // A value in range returns without a log line, so an error here means that the stored record
  // really held something else.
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

// Only the instance that holds the singleton registers the listener and loads. A duplicate returns
// early, so it neither reads nor writes the record.
void DataManager::Awake() {
  UniqueSingleton::Awake();
  if (!IsTheInstance()) return;
  sceneListener_.id =
      engine::SceneManager::activeSceneChanged().Add([this](const std::string&, const std::string& scene) {
        if (scene == kGameplayScene) OnGameplaySceneLoaded();
      });
  Load();
}

void DataManager::OnDestroy() {
  // An id of 0 means no listener was registered. The listener captures this, so it has to be
  // removed before the object goes away.
  if (sceneListener_.id != 0) engine::SceneManager::activeSceneChanged().Remove(sceneListener_.id);
  sceneListener_.id = 0;
}

void DataManager::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void DataManager::OnApplicationQuit() { Save(); }

void DataManager::OnGameplaySceneLoaded() { Save(); }

// Logs the fault and keeps it in loadProblems. The log call comes first because the line is moved
// away afterwards.
void DataManager::Problem(std::string line) {
  Log::Error(line);
  loadProblems.push_back(std::move(line));
}

// --- loading ------------------------------------------------------------------------------------

void DataManager::Load() {
  // The order matters. FillUpRoads compares two sprite lists, so both must be loaded; CountDay
  // works on the record; FitStoredLevelsToTables needs the level, shop and Halloween tables; and
  // CreateSeasonalProgress needs the Christmas steps. Clearing the problems first keeps a repeated
  // load from reporting old faults.
  loadProblems.clear();
  LoadPlayerData();

  LoadTable(ContentPaths::kLevelData, levels);
  LoadTable(ContentPaths::kItemData, itemDatas);
  LoadTable(ContentPaths::kShopData, shopDatas);
  LoadTable(ContentPaths::kWinRewardData, windRewardDatas);
  LoadTable(ContentPaths::kEventData, eventsData);

  itemsImg = LoadSprites(ContentPaths::kIconShop);
  streetBgs = LoadSprites(ContentPaths::kRoads);
  bgs = LoadSprites(ContentPaths::kBgs);
  FillUpRoads();

  decos = LoadSprites(ContentPaths::kDecos);
  objects = LoadTemplates(ContentPaths::kObjects);

  LoadAudioClips();

  // This comes after the save inside LoadPlayerData, so a newly counted day reaches the store only
  // with a later Save.
  CountDay();

  LoadTable(ContentPaths::kHalloweenLevelData, hlwLevels);
  hlwDecos = LoadSprites(ContentPaths::kHalloweenDecos);
  LoadTable(ContentPaths::kHalloweenEventData, hlwEventsData);
  LoadTable(ContentPaths::kHalloweenWinRewardData, hlwWinRewardDatas);
  hlwObjects = LoadTemplates(ContentPaths::kHalloweenObjects);
  LoadTable(ContentPaths::kChristmasEventData, christmasEventsData);

  FitStoredLevelsToTables();
  CreateSeasonalProgress();
}

// A clean record is used as it is. One with all its progress but some unreadable fields is mended
// field by field from the backup. One that lacks progress or does not parse is replaced by the
// whole backup, or failing that by a new record with whatever could be read. With no stored record
// the defaults are saved at once.
void DataManager::LoadPlayerData() {
  // Loading goes on with a default record, but the problem line remains in loadProblems.
  if (!PlayerPrefs::IsOpen()) Problem("the preference store is not open: the record cannot be kept");
  lastSavedText_.clear();
  playerData = PlayerData{};
  if (PlayerPrefs::HasKey(kPlayerDataKey)) {
    std::string stored = PlayerPrefs::GetString(kPlayerDataKey);
    PlayerData::ReadResult read = PlayerData::Read(stored);
    if (read.Clean()) {
      playerData = std::move(*read.data);
      // Remembering the exact text lets the next Save accept it as a backup without parsing it
      // again.
      lastSavedText_ = std::move(stored);
      ClampStoredValues();
      return;
    }
    // Never overwrite the player's only copy: keep the text aside before anything is saved.
    std::string aside = SetRecordAside(stored);
    if (read.data && read.missingProgress.empty()) {
      bool mended = MendFromBackup(stored, read.mismatches);
      if (!mended) playerData = std::move(*read.data);
      Log::Errorf(
          "the stored record has fields that do not read as their types ({}); kept aside as \"{}\", "
          "the fields that read are kept{}",
          Joined(read.mismatches), aside, mended ? " and the others taken from the backup" : "");
    } else {
      std::string why = read.data ? "lacks " + Joined(read.missingProgress) : "is " + read.error;
      if (TryLoadBackup()) {
        Log::Errorf("the stored record {}; kept aside as \"{}\" and loaded the backup", why, aside);
      } else {
        Log::Errorf("the stored record {} and there is no good backup; kept aside as \"{}\", starting a new record",
                    why, aside);
        if (read.data) playerData = std::move(*read.data);  // what little did read
      }
    }
  }
  // Reached by new and repaired records alike. Clamping comes before the save so that out-of-range
  // values are not written back.
  ClampStoredValues();
  Save();
}

// Merges at JSON level: each mismatched top-level field is overwritten with the backup's value,
// then the result is read into a fresh record. A mismatch named "gold" would be replaced, while
// one such as "collections[2].status" is left, because a dot or bracket marks a place inside a
// larger value. Returns false with playerData unchanged when the backup is absent or not clean.
bool DataManager::MendFromBackup(std::string_view stored, const FieldMismatches& mismatches) {
  if (!PlayerPrefs::HasKey(kBackupKey)) return false;
  std::string backupText = PlayerPrefs::GetString(kBackupKey);
  if (!PlayerData::Read(backupText).Clean()) return false;
  std::optional<Json> record = engine::JsonReader::Parse<Json>(stored);
  std::optional<Json> backup = engine::JsonReader::Parse<Json>(backupText);
  if (!record || !backup) return false;
  // Only fields whose whole value is unreadable: a list keeps its readable elements.
  for (const std::string& field : mismatches)
    if (field.find_first_of(".[") == std::string::npos && backup->contains(field)) (*record)[field] = (*backup)[field];
  PlayerData mended;
  ReadRecord(*record, mended, nullptr);
  playerData = std::move(mended);
  return true;
}

// Builds the key from the current Unix time and adds "-1", "-2" and so on while it is taken, so
// two damaged records met in the same second do not overwrite each other.
std::string DataManager::SetRecordAside(const std::string& stored) {
  std::string aside = kCorruptKeyPrefix + std::to_string(Now());
  for (int n = 1; PlayerPrefs::HasKey(aside); ++n)
    aside = kCorruptKeyPrefix + std::to_string(Now()) + "-" + std::to_string(n);
  PlayerPrefs::SetString(aside, stored);
  return aside;
}

// Less strict than MendFromBackup: unreadable fields are tolerated here, since the alternative is
// starting over, but missing progress is not. On false playerData is unchanged.
bool DataManager::TryLoadBackup() {
  if (!PlayerPrefs::HasKey(kBackupKey)) return false;
  PlayerData::ReadResult backup = PlayerData::Read(PlayerPrefs::GetString(kBackupKey));
  if (!backup.data || !backup.missingProgress.empty()) return false;
  if (!backup.mismatches.empty())
    Log::Errorf("the backup record has fields that do not read as their types ({}); they start at their defaults",
                Joined(backup.mismatches));
  playerData = std::move(*backup.data);
  return true;
}

// Applies limits that need no table, because the tables are not loaded yet at this point. The
// limits that depend on table sizes follow in FitStoredLevelsToTables.
void DataManager::ClampStoredValues() {
  constexpr int32_t kMax = PlayerData::kMaxCount;
  PlayerData& d = playerData;
  ClampStored("gold", d.gold, 0, kMax);
  ClampStored("level", d.level, 0, kMax);
  ClampStored("fakeLevel", d.fakeLevel, 0, kMax);
  // Here -1 is a legal value: CountDay turns it into 0 on the first counted day.
  ClampStored("dayLoginCount", d.dayLoginCount, -1, kMax);
  ClampStored("lastDayLogin", d.lastDayLogin, 0, PlayerData::kLastDayOfYear);
  ClampStored("buyShopCount", d.buyShopCount, 0, kMax);
  ClampStored("timeCdWatchAds", d.timeCdWatchAds, int64_t{0}, PlayerData::kMaxUnixSeconds);
  ClampStored("curLevelSkin", d.curLevelSkin, 0, kMax);
  ClampStored("timeCdEvent", d.timeCdEvent, int64_t{0}, PlayerData::kMaxUnixSeconds);
  ClampStored("timeLastDayLogin", d.timeLastDayLogin, int64_t{0}, PlayerData::kMaxUnixSeconds);
  ClampStored("besScoreEndlessMode", d.besScoreEndlessMode, 0, kMax);
  ClampStored("hlwLevel", d.hlwLevel, 0, kLastHalloweenLevel);
  for (SaveDataItem& item : d.collections) {
    // Goes through int so that a stored number matching no status can be compared, logged and
    // brought back into the range from Locked to HasUsed.
    auto status = static_cast<int>(item.status);
    ClampStored("collection status", status, static_cast<int>(ItemStatus::Locked),
                static_cast<int>(ItemStatus::HasUsed));
    item.status = static_cast<ItemStatus>(status);
  }
  for (auto& counter : d.playerEventDatas) ClampStored("mission counter", counter.value, 0, kMax);
  for (auto& counter : d.playerHlwEventDatas) ClampStored("Halloween counter", counter.value, 0, kMax);
  for (auto& counter : d.playerChristmasEventDatas) ClampStored("Christmas counter", counter.value, 0, kMax);
}

// Brings stored indexes inside the loaded tables. Empty tables are skipped, as their upper bound
// would be -1, below the lower one. With 100 levels, a record at level 120 with fakeLevel 130 gets
// a new draw from 10 to 94, while fakeLevel 40 is kept.
void DataManager::FitStoredLevelsToTables() {
  if (!hlwLevels.empty()) ClampStored("hlwLevel", playerData.hlwLevel, 0, static_cast<int32_t>(hlwLevels.size()) - 1);
  auto count = static_cast<int32_t>(levels.size());
  if (!shopDatas.empty())
    ClampStored("buyShopCount", playerData.buyShopCount, 0, static_cast<int32_t>(shopDatas.size()) - 1);
  if (count == 0 || playerData.level < count) return;
  // Past the table's end the replayed level is played: it must be one of the table's.
  if (playerData.fakeLevel >= 0 && playerData.fakeLevel < count) return;
  int32_t stored = playerData.fakeLevel;
  DrawFakeLevel();
  if (playerData.fakeLevel < 0 || playerData.fakeLevel >= count) playerData.fakeLevel = 0;
  Log::Errorf("the stored fakeLevel {} is outside the level table ({} levels); replaying level {}", stored, count,
              playerData.fakeLevel);
}

template <class Record>
void DataManager::LoadTable(std::string_view name, std::vector<Record>& records) {
  // The resource is asked for without its extension; the name with ".json" is only for problem
  // lines. A missing file empties the list, so rows of an earlier load do not linger.
  std::string path = std::string(ContentPaths::kTablesFolder) + std::string(name);
  std::string file = path + ".json";
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    records.clear();
    Problem(file + ": missing");
    return;
  }
  std::vector<std::string> problems;
  TableParser::Parse(file, *text, records, problems);
  for (std::string& line : problems) Problem(std::move(line));
}

std::vector<SpriteAsset> DataManager::LoadSprites(std::string_view folder) {
  // An empty std::function tests false, which selects the default loader.
  return loaders.sprites ? loaders.sprites(folder) : ContentLoaders::DefaultSprites(folder);
}

std::vector<engine::Ref<engine::GameObject>> DataManager::LoadTemplates(std::string_view folder) {
  std::vector<std::string> problems;
  std::vector<engine::GameObject*> loaded =
      loaders.templates ? loaders.templates(folder, &problems) : ContentLoaders::DefaultTemplates(folder, &problems);
  for (std::string& line : problems) Problem(std::move(line));
  // Builds one Ref from each raw pointer the loader returned.
  return {loaded.begin(), loaded.end()};
}

// Pads the road list so that every background index also has a road. With 5 backgrounds and 3
// roads, the third road serves indexes 2, 3 and 4. Extra roads are left alone.
void DataManager::FillUpRoads() {
  if (streetBgs.size() >= bgs.size()) return;
  // Without this check back() would be called on an empty vector, which is undefined.
  if (streetBgs.empty()) {
    Problem(fmt::format("{}: no road sprite for the {} backgrounds", ContentPaths::kRoads, bgs.size()));
    return;
  }
  while (streetBgs.size() < bgs.size()) streetBgs.push_back(streetBgs.back());
}

void DataManager::LoadAudioClips() {
  audioClips.clear();
  std::string_view folder = ContentPaths::kAudioClip;
  std::vector<NamedClip> clips = loaders.clips ? loaders.clips(folder) : ContentLoaders::DefaultClips(folder);
  for (NamedClip& clip : clips) {
    // Clips are taken in the loader's order, so the earlier of two equal names wins and the later
    // becomes a problem line.
    if (audioClips.count(clip.name) > 0) {
      Problem(fmt::format("{}: a second clip named \"{}\"; the first one is kept", folder, clip.name));
      continue;
    }
    audioClips.emplace(clip.name, std::move(clip.clip));
  }
}

// The Halloween list is filled only when it is wholly empty, with one zero counter per type. The
// Christmas list is completed type by type, so existing counts survive and new steps in the table
// gain a counter.
void DataManager::CreateSeasonalProgress() {
  if (playerData.playerHlwEventDatas.empty()) {
    for (int type = 0; type < kHalloweenEventTypeCount; ++type) {
      playerData.playerHlwEventDatas.push_back({static_cast<HalloweenEventType>(type), 0});
    }
  }
  for (const ChristmasEventData& step : christmasEventsData) {
    auto& counters = playerData.playerChristmasEventDatas;
    // Looks at the list as it grows, so two steps of the same type share one counter.
    bool present = std::any_of(counters.begin(), counters.end(),
                               [&](const PlayerChristmasEventData& c) { return c.type == step.type; });
    if (!present) counters.push_back({step.type, 0});
  }
}

// --- saving -------------------------------------------------------------------------------------

void DataManager::Save() {
  if (!PlayerPrefs::IsOpen()) {
    Log::Error("cannot save the record: the preference store is not open");
    return;
  }
  // The new text is compared with what the store holds, so an unchanged record causes no new write
  // and does not push the same text into the backup.
  std::string text = playerData.ToJsonText();
  std::string previous = PlayerPrefs::GetString(kPlayerDataKey);
  if (previous == text) {
    // The store holds this record; a write of it that failed is tried again.
    if (PlayerPrefs::HasUnsavedChanges() && !PlayerPrefs::Save()) {
      Log::Error("the player record could not be saved; it stays pending");
      return;
    }
    lastSavedText_ = std::move(text);
    return;
  }
  // The backup is always a record that loads whole: a text we wrote ourselves or one that reads
  // cleanly with the player's progress in it; never a damaged or emptied one.
  bool previousIsGood = !previous.empty() && (previous == lastSavedText_ || PlayerData::Read(previous).Clean());
  // One write carries the backup and the record, so the file never holds one without the other.
  bool written = previousIsGood ? PlayerPrefs::SetStrings({{kBackupKey, previous}, {kPlayerDataKey, text}})
                                : PlayerPrefs::SetStrings({{kPlayerDataKey, text}});
  // Leaving lastSavedText_ alone here means it never names a text whose write failed; the next
  // Save then judges the stored text by reading it.
  if (!written) {
    Log::Error("the player record could not be saved; the last saved one stays and this one is pending");
    return;
  }
  engine::Trace::EmitWith("save", [&] {
    return engine::Trace::Fields{{"key", kPlayerDataKey}, {"bytes", text.size()}};
  });
  lastSavedText_ = std::move(text);
  Log::Info("player record saved");
}

// --- gold, levels and days ----------------------------------------------------------------------

void DataManager::SetGold(int32_t value) {
  // Both the old and the new amount are in place before the event fires, so listeners can read the
  // two and show the change.
  GoldBefore = playerData.gold;
  playerData.gold = std::min(value, PlayerData::kMaxCount);
  onGoldChange.Invoke();
}

void DataManager::SetCurLevel(int32_t value) { playerData.level = std::clamp(value, 0, PlayerData::kMaxCount); }

// Picks the level replayed once the player is past the table, avoiding the current one when there
// is another choice. With too few levels for the normal range it draws from the whole table, and
// with an empty table it leaves fakeLevel unchanged.
void DataManager::DrawFakeLevel() {
  int32_t count = static_cast<int32_t>(levels.size());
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
  int32_t previous = playerData.fakeLevel;
  bool previousIsCandidate = previous >= first && previous < end;
  if (previousIsCandidate && end - first == 1) return;  // the only level there is
  // One draw among the candidates other than the previous one: the same odds as drawing again
  // until it differs, without the loop.
  int32_t draw = engine::Random::Range(first, previousIsCandidate ? end - 1 : end);
  // Steps over the gap left by the previous level. With 20 levels the candidates are 10 to 14; if
  // the previous one was 12, the draw gives 10 to 13, where 12 becomes 13 and 13 becomes 14.
  if (previousIsCandidate && draw >= previous) ++draw;
  playerData.fakeLevel = draw;
}

int32_t DataManager::NormalLevelIndex() const {
  // With 100 levels, level 99 plays itself, and from level 100 on fakeLevel is played.
  return playerData.level < static_cast<int32_t>(levels.size()) ? playerData.level : playerData.fakeLevel;
}

const Level* DataManager::GetLevel(int32_t index) const {
  // The pointer refers into the levels vector, so it must not be kept across a reload of the
  // tables. Callers must handle null for an index outside the table.
  if (index >= 0 && index < static_cast<int32_t>(levels.size())) return &levels[index];
  Log::Errorf("level index {} is outside the level table ({} levels)", index, levels.size());
  return nullptr;
}

const Level* DataManager::GetHalloweenLevel(int32_t index) const {
  if (index >= 0 && index < static_cast<int32_t>(hlwLevels.size())) return &hlwLevels[index];
  Log::Errorf("Halloween level index {} is outside the Halloween level table ({} levels)", index, hlwLevels.size());
  return nullptr;
}

void DataManager::AdvanceHalloweenLevel() {
  // Once at index 49 the value stays there.
  playerData.hlwLevel = std::min(playerData.hlwLevel + 1, kLastHalloweenLevel);
}

bool DataManager::CountDay() {
  // The time is read once, so the day number and the stored timestamp describe the same moment
  // even around midnight.
  const int64_t now = Now();
  int today = DayOfYear(now);
  if (playerData.lastDayLogin == today) return false;
  // A clock set back to an earlier day would count that day, and the real one again after it.
  if (now < playerData.timeLastDayLogin) return false;
  playerData.lastDayLogin = today;
  playerData.timeLastDayLogin = now;
  // Lowering the count before adding 1 keeps the sum within kMaxCount: a count already at the
  // maximum ends at the maximum again.
  playerData.dayLoginCount = std::min(playerData.dayLoginCount, PlayerData::kMaxCount - 1) + 1;
  return true;
}

// Uses local time, so the day changes at the player's own midnight. tm_yday starts at 0, hence the
// added 1: January 1 gives 1, and December 31 of a leap year gives 366.
int DataManager::DayOfYear(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_yday + 1;
}

// A clock that has been set replaces the system time, which lets the day count and the set-aside
// keys run on a chosen time.
int64_t DataManager::Now() { return clock ? clock() : static_cast<int64_t>(std::time(nullptr)); }

// --- items --------------------------------------------------------------------------------------

const ItemData* DataManager::FindItem(int32_t id) const {
  for (const ItemData& item : itemDatas)
    if (item.id == id) return &item;
  return nullptr;
}

// Null means the player does not hold the item. The pointer refers into the collections vector, so
// adding an item can invalidate it.
SaveDataItem* DataManager::FindCollectionItem(int32_t id) {
  for (SaveDataItem& entry : playerData.collections)
    if (entry.id == id) return &entry;
  return nullptr;
}

const SaveDataItem* DataManager::FindCollectionItem(int32_t id) const {
  // Reuses the search above, which changes nothing; the const return type still keeps callers from
  // writing through the result.
  return const_cast<DataManager*>(this)->FindCollectionItem(id);
}

std::vector<const ItemData*> DataManager::UnownedShopItems() const {
  std::vector<const ItemData*> out;
  for (const ItemData& item : itemDatas)
    if (item.unlocktype == ItemUnlockType::Shop && !FindCollectionItem(item.id)) out.push_back(&item);
  return out;
}

// Adds the item, or raises the status of one already held, so repeated grants create no
// duplicates. Granting HasUnlocked to an item that is HasUsed leaves it HasUsed. This relies on
// the order of the status values. The returned reference lasts only until the collection next
// grows.
SaveDataItem& DataManager::GrantItem(const ItemData& item, SaveDataItem::ItemStatus status) {
  if (SaveDataItem* held = FindCollectionItem(item.id)) {
    if (status > held->status) held->status = status;
    return *held;
  }
  SaveDataItem entry;
  entry.SetData(item.id, item.name, item.displayname, status, item.type, item.unlocktype);
  playerData.collections.push_back(std::move(entry));
  return playerData.collections.back();
}

void DataManager::UpdateLevelUnlockItem() {
  for (const ItemData& item : itemDatas) {
    if (item.unlocktype != ItemUnlockType::Level || FindCollectionItem(item.id)) continue;
    // The comparison is strict: an item with count 5 is granted from level 6 on. An item with
    // count 0 therefore reaches the branch below only while the level is 0.
    if (item.count < playerData.level) {
      GrantItem(item, ItemStatus::HasUnlocked);
    } else if (item.count == 0) {
      GrantItem(item, ItemStatus::HasUsed);  // a starting item, worn by a new record
    }
  }
  // The button is refreshed even when nothing was granted. The hooks may be absent, so the pointer
  // is checked at each use.
  if (InterfaceHooks* ui = interfaceHooks_.Get()) ui->SetNotifiCollectionBtn();
}

void DataManager::UpdateDailyRewardItem() {
  std::vector<const ItemData*> daily;
  for (const ItemData& item : itemDatas)
    if (item.unlocktype == ItemUnlockType::DailyLogin) daily.push_back(&item);
  // Lowest day count first; the stable sort keeps table order among equal counts.
  std::stable_sort(daily.begin(), daily.end(),
                   [](const ItemData* a, const ItemData* b) { return a->count < b->count; });
  for (const ItemData* item : daily) {
    if (item->count > playerData.dayLoginCount || FindCollectionItem(item->id)) continue;
    GrantItem(*item, ItemStatus::HasUnlocked);
    if (InterfaceHooks* ui = interfaceHooks_.Get()) ui->ShowStartUnlockDailyPopup(*item);
    // One item per call, so one popup at a time. With 7 days counted and unheld items at 3, 5 and
    // 7, this call grants the one at 3 and the next call the one at 5.
    break;
  }
  if (InterfaceHooks* ui = interfaceHooks_.Get()) ui->SetNotifiDailyBtn();
}

// The number of purchases selects the price row, and the last row stays in force after that: with
// 4 rows, a buyShopCount of 6 uses index 3. Null only when the table is empty.
const ShopData* DataManager::ShopRowInForce() const {
  if (shopDatas.empty()) return nullptr;
  const auto last = static_cast<int32_t>(shopDatas.size()) - 1;
  return &shopDatas[static_cast<size_t>(std::clamp(playerData.buyShopCount, 0, last))];
}

bool DataManager::CheckHaveEnoughGoldToBuyShop() const {
  const ShopData* row = ShopRowInForce();
  if (!row) {
    Log::Error("the store table is empty");
    return false;
  }
  return playerData.gold >= row->price;
}

// Finds the next unheld level item. An item whose count equals the level still qualifies, matching
// the strict comparison in UpdateLevelUnlockItem: at level 5, with unheld items at 3, 5 and 8, the
// result is the one at 5.
const ItemData* DataManager::GetCurItemLevel() const {
  const ItemData* next = nullptr;
  for (const ItemData& item : itemDatas) {
    if (item.unlocktype != ItemUnlockType::Level || item.count < playerData.level || FindCollectionItem(item.id))
      continue;
    // Lowest count wins; on a tie the earlier one in the table stays.
    if (!next || item.count < next->count) next = &item;
  }
  return next;
}

// This and the two methods below differ only in counter list and trace track. They change memory
// only; the new count is stored by the next Save.
void DataManager::TrackGameEvent(EventType eventType, int32_t value) {
  AddToCounter(kMissionsTrack, playerData.playerEventDatas, eventType, value);
}

void DataManager::TrackHalloweenGameEvent(HalloweenEventType eventType, int32_t value) {
  AddToCounter(kHalloweenTrack, playerData.playerHlwEventDatas, eventType, value);
}

void DataManager::TrackChristmasGameEvent(ChristmasEventType eventType, int32_t value) {
  AddToCounter(kChristmasTrack, playerData.playerChristmasEventDatas, eventType, value);
}

int32_t DataManager::GetGiftPointEndlessMode() const {
  // Integer division drops the remainder, giving the next multiple of 10 strictly above the best
  // score: 0 gives 10, 37 gives 40, and 40 gives 50.
  return playerData.besScoreEndlessMode / kGiftPointStep * kGiftPointStep + kGiftPointStep;
}

}  // namespace game
