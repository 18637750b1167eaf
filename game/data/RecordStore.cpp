#include "game/data/RecordStore.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Trace.h"
#include "game/data/FakeLevel.h"
#include "game/data/GameContent.h"
#include "game/data/JsonFields.h"

namespace game {
namespace {

using engine::Log;
using engine::PlayerPrefs;
using ItemStatus = SaveDataItem::ItemStatus;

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
  add("the stored record", stored(RecordStore::kPlayerDataKey));
  add("the backup record", stored(RecordStore::kBackupKey));
  add("the backup file's record", PlayerPrefs::GetStringFromBackupFile(RecordStore::kPlayerDataKey));
  add("the backup file's backup record", PlayerPrefs::GetStringFromBackupFile(RecordStore::kBackupKey));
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

void RecordStore::Load(int64_t now, std::vector<std::string>& problems) {
  if (!PlayerPrefs::IsOpen()) {
    problems.emplace_back("the preference store is not open: the record cannot be kept");
    Log::Error(problems.back());
  }
  lastSavedText_.clear();
  record_ = PlayerData{};
  std::vector<StoredCopy> copies = StoredCopies();
  bool recordStored = PlayerPrefs::HasKey(kPlayerDataKey);
  if (recordStored && copies.front().read.Clean()) {
    record_ = std::move(*copies.front().read.data);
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
      record_ = Mended(copies, static_cast<size_t>(base - copies.begin()));
      Log::Errorf("the stored record is damaged or missing; loaded {}", base->where);
    } else {
      const StoredCopy& first = copies.front();
      Log::Errorf("no stored copy of the record holds the progress ({} {}); starting a new record", first.where,
                  HowItRead(first.read));
      if (first.read.data) record_ = std::move(*first.read.data);  // what little did read
    }
  }
  MergeDuplicateItems();
  ClampStoredValues();
  // A damaged record must never become the backup file's copy, and stays aside (with the
  // mended record, in one write) for whoever looks into what happened.
  if (!copies.empty()) PlayerPrefs::KeepBackupFile();
  if (recordStored) {
    std::string aside = RecordAsideKey(now);
    std::string text = record_.ToJsonText();
    if (PlayerPrefs::SetStrings({{aside, copies.front().text}, {kPlayerDataKey, text}})) lastSavedText_ = text;
    Log::Errorf("the damaged stored record is kept aside as \"{}\"", aside);
    PruneRecordsAside();
    return;
  }
  Save();
}

std::string RecordStore::RecordAsideKey(int64_t now) {
  // Past the highest number taken in this second, so a record never takes the key of one
  // pruned before it and always sorts as the newest.
  const std::string stem = kCorruptKeyPrefix + std::to_string(now);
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

void RecordStore::PruneRecordsAside() {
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

void RecordStore::MergeDuplicateItems() {
  std::vector<SaveDataItem>& items = record_.collections;
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = items.size(); j-- > i + 1;) {
      if (items[j].id != items[i].id) continue;
      Log::Errorf("the collection holds item {} twice; one entry is kept, with the higher status", items[i].id);
      if (items[j].status > items[i].status) items[i].status = items[j].status;
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(j));
    }
  }
}

void RecordStore::ClampStoredValues() {
  constexpr int32_t kMax = PlayerData::kMaxCount;
  PlayerData& d = record_;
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

bool RecordStore::Save() {
  if (!PlayerPrefs::IsOpen()) {
    Log::Error("cannot save the record: the preference store is not open");
    return false;
  }
  std::string text = record_.ToJsonText();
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

bool RecordStore::ReachedDisk() const {
  return PlayerPrefs::IsOpen() && !PlayerPrefs::HasUnsavedChanges() && lastSavedText_ == record_.ToJsonText();
}

void RecordStore::FitToContent(const GameContent& content) {
  FitLevelsToTables(content);
  AddSeasonalCounters(content);
}

void RecordStore::FitLevelsToTables(const GameContent& content) {
  if (!content.HalloweenLevels().empty())
    ClampStored("hlwLevel", record_.hlwLevel, 0, static_cast<int32_t>(content.HalloweenLevels().size()) - 1);
  auto count = static_cast<int32_t>(content.Levels().size());
  if (!content.StoreRows().empty())
    ClampStored("buyShopCount", record_.buyShopCount, 0, static_cast<int32_t>(content.StoreRows().size()) - 1);
  if (count == 0 || record_.level < count) return;
  // Past the table's end the replayed level is played: it must be one of the table's.
  if (record_.fakeLevel >= 0 && record_.fakeLevel < count) return;
  int32_t stored = record_.fakeLevel;
  DrawFakeLevel(record_, count);
  if (record_.fakeLevel < 0 || record_.fakeLevel >= count) record_.fakeLevel = 0;
  Log::Errorf("the stored fakeLevel {} is outside the level table ({} levels); replaying level {}", stored, count,
              record_.fakeLevel);
}

void RecordStore::AddSeasonalCounters(const GameContent& content) {
  if (record_.playerHlwEventDatas.empty()) {
    for (int type = 0; type < kHalloweenEventTypeCount; ++type) {
      record_.playerHlwEventDatas.push_back({static_cast<HalloweenEventType>(type), 0});
    }
  }
  for (const ChristmasEventData& step : content.ChristmasSteps()) {
    auto& counters = record_.playerChristmasEventDatas;
    bool present = std::any_of(counters.begin(), counters.end(),
                               [&](const PlayerChristmasEventData& c) { return c.type == step.type; });
    if (!present) counters.push_back({step.type, 0});
  }
}

}  // namespace game
