/*
 * Applies the rules that change the player's record: gold, results, store draws, missions,
 * seasonal tracks, packs and items. The record and the open claims live in the DataManager behind
 * data_ and are shared by the methods here. Claims other than ClaimGift first check that they are
 * still open, then record the claim with what it grants and end with Changed(), so repeating one
 * pays nothing. Progress flows through the Track...GameEvent methods into counters that missions
 * and steps are measured against. WinLevel has to run before ClaimWinBonus, and OpenEndlessResult
 * before ClaimEndlessResult, because they open those claims.
 */
#include "game/data/GameRules.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "game/data/DataManager.h"
#include "game/data/FakeLevel.h"
#include "game/data/FirstTimeHints.h"
#include "game/data/GameClock.h"

namespace game {
namespace {

using engine::Log;
using ItemStatus = SaveDataItem::ItemStatus;

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// The row of a win table, the last one for any position past its end; null for an empty table.
const WindRewardData* RowOf(const std::vector<WindRewardData>& table, size_t index) {
  if (table.empty()) return nullptr;
  return &table[std::min(index, table.size() - 1)];
}

// The gold arrives as 64 bits, so the product is formed in 64 bits and capped at kMaxCount before
// it is narrowed.
int32_t Times(int64_t gold, int32_t factor) {
  return static_cast<int32_t>(std::min<int64_t>(gold * factor, PlayerData::kMaxCount));
}

// Width of the score steps at which an endless run earns a gift; see GetGiftPointEndlessMode.
constexpr int32_t kGiftPointStep = 10;
// The names of the three counter tracks in the "progress" trace.
constexpr std::string_view kMissionsTrack = "missions";
constexpr std::string_view kHalloweenTrack = "halloween";
constexpr std::string_view kChristmasTrack = "christmas";

// Adds in 64 bits and clamps to 0..kMaxCount, so a counter neither wraps around nor turns
// negative.
int32_t SaturatingAdd(int32_t count, int32_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{count} + value, 0, PlayerData::kMaxCount));
}

/// Adds to the counter of `type` on `track` ("missions", "halloween" or "christmas") and traces
/// its new value as a "progress" event.
template <class Progress, class Type>
void AddToCounter(std::string_view track, std::vector<Progress>& counters, Type type, int32_t value) {
  // The first counter of the type takes the value. If the list has none, the event is dropped
  // without a trace, so progress counts just for types the record already lists.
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

const std::vector<HalloweenEventData>& HalloweenTrack::Steps(const DataManager& data) {
  return data.Content().HalloweenSteps();
}
const std::vector<ChristmasEventData>& ChristmasTrack::Steps(const DataManager& data) {
  return data.Content().ChristmasSteps();
}

// Helpers such as Grant and AddToCounter do not call this themselves, which lets a method make
// several changes and mark the record once at its end.
void GameRules::Changed() { data_.MarkForSaving(); }

// Const, yet it returns a record that can be modified: the constness of a GameRules method does
// not protect the player's data.
PlayerData& GameRules::Record() const { return data_.record_.Record(); }

// --- gold ---------------------------------------------------------------------------------------

void GameRules::AddGold(int64_t amount) {
  // Summed in 64 bits, then clamped. A negative amount larger than the balance stops at 0 instead
  // of failing, so whoever spends must check the funds beforehand, as DrawStoreItem does.
  const int64_t sum = std::clamp<int64_t>(int64_t{data_.Gold()} + amount, 0, PlayerData::kMaxCount);
  data_.SetGold(static_cast<int32_t>(sum));
}

void GameRules::CollectRoadCoin(int32_t amount) {
  // The counter rises by the gold collected and not by the number of pickups: a coin worth 5 adds
  // 5. AddGold itself counts nothing, so gold that should count towards missions needs this
  // separate call.
  TrackGameEvent(EventType::CollectionCoin, amount);
  AddGold(amount);
}

// --- the win ------------------------------------------------------------------------------------

int32_t GameRules::WinGold(bool halloween) const {
  // Negative levels are lifted to 0 before the cast, since they would otherwise become huge
  // unsigned indexes.
  const size_t n = static_cast<size_t>(std::max(data_.CurLevel(), 0));
  const size_t size = data_.Content().WinRewards().size();
  const WindRewardData* row = nullptr;
  if (halloween) {
    const size_t hlwLevel = static_cast<size_t>(std::max(Record().hlwLevel, 0));
    // The Halloween row normally follows hlwLevel. Once the normal level has run past the normal
    // win table, the table's size is passed as the index, which RowOf turns into the last
    // Halloween row.
    row = RowOf(data_.Content().HalloweenWinRewards(),
                n >= size ? data_.Content().HalloweenWinRewards().size() : hlwLevel);
  } else {
    row = RowOf(data_.Content().WinRewards(), n);
  }
  // An empty win table makes the win worth 0 gold.
  return row ? row->gold : 0;
}

// WinLevel asks this after raising the level, so the win that takes the level from 0 to 1 still
// qualifies. A Halloween win does not.
bool GameRules::IsFirstWin(bool halloween) const { return !halloween && data_.CurLevel() <= 1; }

// Raises the level, then the counters, and pays last. Since WinGold is read after the level has
// risen, a normal win that leads from level 3 to 4 pays row 4 of the win table.
int32_t GameRules::WinLevel(bool halloween) {
  PlayerData& record = Record();
  if (halloween) {
    // Stays at kLastHalloweenLevel once reached, so further wins repeat that level.
    record.hlwLevel = std::min(record.hlwLevel + 1, PlayerData::kLastHalloweenLevel);
    TrackHalloweenGameEvent(HalloweenEventType::LevelCompleted, 1);
  } else {
    data_.SetCurLevel(data_.CurLevel() + 1);
    // With 50 levels the valid indexes end at 49. Reaching 50 therefore draws a level to replay,
    // and so does each normal win after it.
    if (data_.CurLevel() >= static_cast<int32_t>(data_.Content().Levels().size())) DrawFakeLevel();
    TrackGameEvent(EventType::LevelCompleted, 1);
    TrackChristmasGameEvent(ChristmasEventType::LevelCompleted, 1);
  }
  const int32_t gold = WinGold(halloween);
  const int32_t bonus = Times(gold, kWinBonusFactor);
  // The first win receives the whole bonus at once, and its bonus claim is left closed so that it
  // cannot be paid twice.
  const bool free = IsFirstWin(halloween);
  DataManager::OpenClaims& open = data_.openClaims_;
  open.winGoldPaid = free ? bonus : gold;
  open.winBonus = bonus;
  open.winBonusOpen = !free;
  // Must be read before AddGold below, or the balance before the win would already include the
  // payment.
  open.winGoldBefore = data_.Gold();
  TrackGameEvent(EventType::CollectionCoin, open.winGoldPaid);
  AddGold(open.winGoldPaid);
  Changed();
  return open.winGoldPaid;
}

// These figures stay readable until the next WinLevel overwrites them. After ClaimWinBonus,
// WinGoldPaid reports the full bonus.
int32_t GameRules::WinGoldBefore() const { return data_.openClaims_.winGoldBefore; }
int32_t GameRules::WinGoldPaid() const { return data_.openClaims_.winGoldPaid; }
int32_t GameRules::WinBonusOffered() const { return data_.openClaims_.winBonus; }

GameRules::Payment GameRules::ClaimWinBonus() {
  DataManager::OpenClaims& open = data_.openClaims_;
  if (!open.winBonusOpen) return {};
  // Closed before paying; a second call then returns the empty Payment above.
  open.winBonusOpen = false;
  // The bonus replaces the plain gold and is not added on top: if the win paid 20 and the bonus is
  // 60, 40 more is paid and the total becomes 60.
  const int32_t rest = open.winBonus - open.winGoldPaid;
  open.winGoldPaid = open.winBonus;
  TrackGameEvent(EventType::CollectionCoin, rest);
  AddGold(rest);
  Changed();
  return {rest, nullptr, true};
}

// --- the endless result -------------------------------------------------------------------------

void GameRules::OpenEndlessResult(int32_t score) { data_.openClaims_.endlessScore = std::max(score, 0); }

bool GameRules::EndlessResultOpen() const { return data_.openClaims_.endlessScore.has_value(); }

GameRules::Payment GameRules::ClaimEndlessResult(int32_t multiplier) {
  std::optional<int32_t>& open = data_.openClaims_.endlessScore;
  if (!open) return {};
  // Copied out first, because open refers to the stored optional and reset() destroys its value.
  const int32_t score = *open;
  open.reset();
  PlayerData& record = Record();
  // The best score rises here and not when the result opens, and the gift threshold is derived
  // from it.
  record.besScoreEndlessMode = std::max(record.besScoreEndlessMode, score);
  const int32_t gold = Times(score, multiplier);
  TrackGameEvent(EventType::CollectionCoin, gold);
  AddGold(gold);
  Changed();
  return {gold, nullptr, true};
}

// Ask for the gift before ClaimEndlessResult. With a best score of 27 the threshold is 30, so a
// run of 34 earns a gift; once that run is claimed the best is 34, the threshold is 40, and the
// same score earns nothing.
const ItemData* GameRules::EndlessGift(int32_t score) {
  if (score < GetGiftPointEndlessMode()) return nullptr;
  const ItemData* gift = DrawUnownedStoreItem(kNoEndlessGiftLeft);
  if (!gift) return nullptr;
  // Offering stores the item as unlocked, which already takes it out of later store draws even if
  // the gift is not claimed.
  OfferGift(*gift);
  return gift;
}

// --- the store ----------------------------------------------------------------------------------

int64_t GameRules::StoreAdCooldownLeft() const {
  return GameClock::SecondsLeft(Record().timeCdWatchAds, kStoreAdCooldownSeconds, DataManager::Now());
}

// Each candidate has the same chance; the upper bound of Range is exclusive. noneLeft is the
// message to log when nothing is left to draw, and null keeps that case silent.
const ItemData* GameRules::DrawUnownedStoreItem(const char* noneLeft) const {
  std::vector<const ItemData*> candidates = UnownedShopItems();
  if (candidates.empty()) {
    if (noneLeft) engine::Log::Error(noneLeft);
    return nullptr;
  }
  return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// Checks come first, and the item is drawn before any gold moves, so a draw that fails leaves the
// record as it was.
const ItemData* GameRules::DrawStoreItem() {
  const ShopData* row = ShopRowInForce();
  if (!row || !CheckHaveEnoughGoldToBuyShop()) return nullptr;
  // With every store item owned the draw takes nothing and grants nothing.
  const ItemData* item = DrawUnownedStoreItem(nullptr);
  if (!item) return nullptr;
  const int32_t price = row->price;
  Grant(*item, ItemStatus::HasClaim);
  // The count rises first, so the gold notice already shows the next row.
  Record().buyShopCount = std::min(Record().buyShopCount + 1, PlayerData::kMaxCount);
  AddGold(-int64_t{price});
  // UseCoin rises by the price and BuyShopCount by one, so a draw can advance missions of either
  // type.
  TrackGameEvent(EventType::UseCoin, price);
  TrackGameEvent(EventType::BuyShopCount, 1);
  Changed();
  return item;
}

// The amount comes from the row of the next draw, so it changes with the number of draws made.
// This gold does not raise the CollectionCoin counter.
GameRules::Payment GameRules::ClaimStoreAdGold() {
  const ShopData* row = ShopRowInForce();
  if (!row || StoreAdCooldownLeft() > 0) return {};
  // Restarts the cool-down, which makes a further claim return empty until StoreAdCooldownLeft is
  // 0 again.
  Record().timeCdWatchAds = DataManager::Now();
  AddGold(row->ad);
  Changed();
  return {row->ad, nullptr, true};
}

// --- missions -----------------------------------------------------------------------------------

int64_t GameRules::MissionSecondsLeft() const {
  return GameClock::SecondsLeft(Record().timeCdEvent, kMissionPeriodSeconds, DataManager::Now());
}

// Returns true when a new set was drawn. It replaces the old one completely: counters restart at
// 0, and rewards earned but not claimed are gone.
bool GameRules::RenewMissions() {
  PlayerData& record = Record();
  // An empty list is renewed even within the period, so a record without missions gets its first
  // set right away.
  if (MissionSecondsLeft() > 0 && !record.eventList.empty()) return false;
  record.timeCdEvent = DataManager::Now();
  record.eventList.clear();
  record.playerEventDatas.clear();
  record.eventIdHasClaim.clear();
  for (int32_t diff = 1; diff <= kMissionDifficulties; ++diff) {
    std::vector<const EventData*> candidates;
    for (const EventData& mission : data_.Content().Missions())
      if (mission.diff == diff) candidates.push_back(&mission);
    // Content without a mission of some difficulty draws the others; the set is one shorter.
    if (candidates.empty()) {
      engine::Log::Errorf("the mission table has no mission of difficulty {}; none is drawn for it", diff);
      continue;
    }
    const EventData& picked = *candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    // Stored as a copy, so the running set keeps its targets and rewards independently of the
    // mission table.
    record.eventList.push_back(picked);
    const bool counted = std::any_of(record.playerEventDatas.begin(), record.playerEventDatas.end(),
                                     [&](const PlayerEventData& p) { return p.type == picked.type; });
    // Missions of one type share a single counter. A second entry would stay at 0, because
    // counting and lookup both stop at the first match.
    if (!counted) record.playerEventDatas.push_back({picked.type, 0});
  }
  record.playerEventDatas.push_back({EventType::CompleteAllEvent, 0});
  Changed();
  return true;
}

// Compares the shared counter of the mission's type with its own target: at a count of 4, a
// mission asking for 3 is done and one of the same type asking for 5 is not.
bool GameRules::MissionDone(const EventData& mission) const {
  for (const PlayerEventData& counter : Record().playerEventDatas)
    if (counter.type == mission.type) return counter.value >= mission.value;
  // Without a counter the progress is taken as 0, which satisfies just a target of 0 or less.
  return mission.value <= 0;
}

// Asks whether the targets are reached, not whether the single rewards have been claimed.
bool GameRules::AllMissionsDone() const {
  const std::vector<EventData>& missions = Record().eventList;
  // Without missions there is nothing to complete: 0/0 is not a campaign won.
  return !missions.empty() &&
         std::all_of(missions.begin(), missions.end(), [this](const EventData& m) { return MissionDone(m); });
}

bool GameRules::MissionClaimed(int32_t id) const { return Contains(Record().eventIdHasClaim, id); }

GameRules::Payment GameRules::ClaimMission(int32_t id) {
  PlayerData& record = Record();
  if (MissionClaimed(id)) return {};
  if (id == kCompleteAllId) {
    if (!AllMissionsDone()) return {};
    record.eventIdHasClaim.push_back(id);
    // With no store item left the draw logs and returns null. The claim still succeeds and stays
    // recorded, so callers must be ready for a Payment with a null item.
    const ItemData* item = DrawUnownedStoreItem(kNoStoreItemLeft);
    if (item) Grant(*item, ItemStatus::HasClaim);
    Changed();
    return {0, item, true};
  }
  // Searches the missions kept in the record, so an id that exists in the mission table but was
  // not drawn cannot be claimed.
  auto mission = std::find_if(record.eventList.begin(), record.eventList.end(),
                              [id](const EventData& m) { return m.id == id; });
  if (mission == record.eventList.end() || !MissionDone(*mission)) return {};
  const int32_t gold = mission->reward;
  record.eventIdHasClaim.push_back(id);
  // Mission rewards do not raise the CollectionCoin counter, so claiming one mission does not push
  // another forward.
  AddGold(gold);
  Changed();
  return {gold, nullptr, true};
}

// --- the seasonal tracks ------------------------------------------------------------------------

template <class Track>
int32_t GameRules::Counter(decltype(Track::Data::type) type) const {
  for (const auto& counter : Track::Counters(Record()))
    if (counter.type == type) return counter.value;
  return 0;
}

// The last row of a track's table is its complete-all step. It is judged by the steps before it,
// and its own target value is not read.
template <class Track>
bool GameRules::StepDone(int32_t id) const {
  const auto& steps = Track::Steps(data_);
  // Needed before the searches below, since end() - 1 is undefined for an empty vector.
  if (steps.empty()) return false;
  auto doneStep = [this](const typename Track::Data& step) { return Counter<Track>(step.type) >= step.value; };
  if (id == kCompleteAllId) return std::all_of(steps.begin(), steps.end() - 1, doneStep);
  // The last step is only ever claimed as the complete-all step.
  auto step = std::find_if(steps.begin(), steps.end() - 1, [id](const auto& s) { return s.id == id; });
  return step != steps.end() - 1 && doneStep(*step);
}

template <class Track>
bool GameRules::StepClaimed(int32_t id) const {
  return Contains(Track::Claims(Record()), id);
}

// The same claim for both seasons: Track supplies the table, the counters and the list of claimed
// ids.
template <class Track>
GameRules::Payment GameRules::ClaimStep(int32_t id) {
  if (StepClaimed<Track>(id) || !StepDone<Track>(id)) return {};
  const auto& steps = Track::Steps(data_);
  // Dereferencing the search result relies on the StepDone check above, which has already found a
  // row with this id.
  const auto& step = id == kCompleteAllId
                         ? steps.back()
                         : *std::find_if(steps.begin(), steps.end(), [id](const auto& s) { return s.id == id; });
  Track::Claims(Record()).push_back(id);
  Payment payment{0, nullptr, true};
  // Both reward enumerations have an Item value, so this line compiles for either track. The type
  // decides how reward is read: as an item id here, as an amount of gold otherwise.
  if (step.rewardtype == decltype(step.rewardtype)::Item) {
    payment.item = data_.Content().FindItem(step.reward);
    if (payment.item) {
      Grant(*payment.item, ItemStatus::HasClaim);
    } else {
      engine::Log::Errorf("dont exist item {}", step.reward);
    }
  } else {
    payment.gold = step.reward;
    AddGold(step.reward);
  }
  Changed();
  return payment;
}

// The template bodies live in this source file, so other files can link just against the versions
// instantiated here. A further track needs its own line for each of the four methods.
template int32_t GameRules::Counter<HalloweenTrack>(HalloweenEventType) const;
template int32_t GameRules::Counter<ChristmasTrack>(ChristmasEventType) const;
template bool GameRules::StepDone<HalloweenTrack>(int32_t) const;
template bool GameRules::StepDone<ChristmasTrack>(int32_t) const;
template bool GameRules::StepClaimed<HalloweenTrack>(int32_t) const;
template bool GameRules::StepClaimed<ChristmasTrack>(int32_t) const;
template GameRules::Payment GameRules::ClaimStep<HalloweenTrack>(int32_t);
template GameRules::Payment GameRules::ClaimStep<ChristmasTrack>(int32_t);

// Unknown ids are logged and skipped, so the result can be shorter than the pack. Items the player
// already held are listed too, because Grant accepts them.
std::vector<ItemData> GameRules::GrantPack(const int32_t* ids, size_t count) {
  std::vector<ItemData> granted;
  for (size_t i = 0; i < count; ++i) {
    const ItemData* item = data_.Content().FindItem(ids[i]);
    if (!item) {
      engine::Log::Errorf("dont exist item {}", ids[i]);
      continue;
    }
    Grant(*item, ItemStatus::HasClaim);
    granted.push_back(*item);
  }
  return granted;
}

// The pack has no flag of its own: a BuyShopPack counter above 0 is the sign that it was claimed.
bool GameRules::HalloweenPackClaimed() const {
  return Counter<HalloweenTrack>(HalloweenEventType::BuyShopPack) > 0;
}

std::vector<ItemData> GameRules::ClaimHalloweenPack() {
  if (HalloweenPackClaimed()) return {};
  std::vector<ItemData> granted = GrantPack(std::data(kHalloweenPackItems), std::size(kHalloweenPackItems));
  // This also closes the pack, since HalloweenPackClaimed reads the counter raised here.
  TrackHalloweenGameEvent(HalloweenEventType::BuyShopPack, 1);
  Changed();
  return granted;
}

std::vector<ItemData> GameRules::ClaimChristmasPack() {
  PlayerData& record = Record();
  if (record.hasBuyChristmasPack) return {};
  std::vector<ItemData> granted = GrantPack(std::data(kChristmasPackItems), std::size(kChristmasPackItems));
  TrackChristmasGameEvent(ChristmasEventType::BuyShopPack, 1);
  // Unlike the Halloween pack, this one is closed by its own flag, and the counter just serves the
  // track's steps.
  record.hasBuyChristmasPack = true;
  Changed();
  return granted;
}

std::vector<ItemData> GameRules::ClaimChristmasFreePack() {
  PlayerData& record = Record();
  if (record.hasClaimChristmasPackFree) return {};
  std::vector<ItemData> granted = GrantPack(std::data(kChristmasFreePackItems), std::size(kChristmasFreePackItems));
  TrackChristmasGameEvent(ChristmasEventType::GetShopPackFree, 1);
  record.hasClaimChristmasPackFree = true;
  Changed();
  return granted;
}

// --- items --------------------------------------------------------------------------------------

bool GameRules::ClaimDailyRow(int32_t itemId) {
  const SaveDataItem* held = Record().FindCollectionItem(itemId);
  const ItemData* item = data_.Content().FindItem(itemId);
  if (!held || !item || held->status != ItemStatus::HasUnlocked) return false;
  Grant(*item, ItemStatus::HasClaim);
  Changed();
  return true;
}

// Records the item as unlocked but not claimed; ClaimGift raises it to claimed later.
void GameRules::OfferGift(const ItemData& item) {
  Grant(item, ItemStatus::HasUnlocked);
  Changed();
}

bool GameRules::FirstGiftIsFree() const { return Record().isFirstTimeOpenGift; }

bool GameRules::ClaimGift(const ItemData& item) {
  // Remembered before the flag is cleared, so the caller can tell whether this claim used up the
  // free first gift.
  const bool usedFirst = Record().isFirstTimeOpenGift;
  Record().isFirstTimeOpenGift = false;
  Grant(item, ItemStatus::HasClaim);
  Changed();
  return usedFirst;
}

void GameRules::GrantItem(const ItemData& item, SaveDataItem::ItemStatus status) {
  Grant(item, status);
  Changed();
}

void GameRules::ReachLevelItem() {
  Record().curLevelSkin = data_.CurLevel();
  Changed();
}

std::vector<ItemData> GameRules::NoAdsBonusItems() const {
  std::vector<ItemData> bonus;
  for (const ItemData& item : data_.Content().Items())
    if (item.unlocktype == ItemUnlockType::RemoveAdsBonus) bonus.push_back(item);
  return bonus;
}

// The flag both removes the ads and closes the pack, so the bonus items are granted once.
std::vector<ItemData> GameRules::ClaimNoAdsPack() {
  if (Record().hasRemovedAds) return {};
  Record().hasRemovedAds = true;
  std::vector<ItemData> bonus = NoAdsBonusItems();
  for (const ItemData& item : bonus) Grant(item, ItemStatus::HasClaim);
  Changed();
  return bonus;
}

// --- choices and settings -----------------------------------------------------------------------

const FirstTimeHint* GameRules::TakeFirstTimeHint(int32_t id) { return game::TakeFirstTimeHint(Record(), id); }

void GameRules::WearPlayerSkin(const std::string& name) {
  Record().PLAYER_SKIN = name;
  Changed();
}

void GameRules::WearEnemyAccessory(const std::string& name) {
  Record().ENERMY_ACC = name;
  Changed();
}

void GameRules::WearEnemySkin(const std::string& name) {
  Record().ENERMY_HEAD = name;
  Changed();
}

void GameRules::SetMusic(bool on) {
  Record().music = on;
  Changed();
}

void GameRules::SetSound(bool on) {
  Record().sound = on;
  Changed();
}

void GameRules::SetVibrations(bool on) {
  Record().vibrations = on;
  Changed();
}

void GameRules::SetRated() {
  Record().hasRated = true;
  Changed();
}

// Sets the flag without granting the bonus items. While it is true, ClaimNoAdsPack returns an
// empty list.
void GameRules::SetRemovedAds(bool removed) {
  Record().hasRemovedAds = removed;
  Changed();
}

void GameRules::SetNextLevel(int32_t level, bool halloween) {
  if (halloween) {
    Record().hlwLevel = std::clamp(level, 0, PlayerData::kLastHalloweenLevel);
  } else {
    data_.SetCurLevel(level);
  }
  Changed();
}

void GameRules::DrawFakeLevel() {
  // The game:: prefix is required: inside the class the plain name finds this member, which takes
  // no arguments.
  game::DrawFakeLevel(Record(), static_cast<int32_t>(data_.Content().Levels().size()));
}

// With 50 levels, level 49 plays index 49, while level 50 and above play the drawn fakeLevel.
int32_t GameRules::NormalLevelIndex() const {
  return Record().level < static_cast<int32_t>(data_.Content().Levels().size()) ? Record().level : Record().fakeLevel;
}

bool GameRules::CountDay() {
  const int64_t now = DataManager::Now();
  // Has to come before the day check. A stamp from a clock that ran ahead would differ from
  // today's date and count as a new day; after the reset it equals now, and nothing is counted.
  ResetStampsAhead(now);
  if (!GameClock::IsNewDay(Record().timeLastDayLogin, Record().lastDayLogin, now)) return false;
  Record().lastDayLogin = DataManager::DayOfYear(now);
  Record().timeLastDayLogin = now;
  // Capped at one below the maximum before adding, so the sum ends at kMaxCount and cannot
  // overflow.
  Record().dayLoginCount = std::min(Record().dayLoginCount, PlayerData::kMaxCount - 1) + 1;
  return true;
}

void GameRules::ResetStampsAhead(int64_t now) {
  PlayerData& d = Record();
  // The list holds pointers to the fields, so a reset changes the record itself and not a copy.
  for (auto [name, stamp] : {std::pair<const char*, int64_t*>{"timeLastDayLogin", &d.timeLastDayLogin},
                             {"timeCdWatchAds", &d.timeCdWatchAds},
                             {"timeCdEvent", &d.timeCdEvent}}) {
    // Kept for the warning, because the reset overwrites the stamp.
    int64_t was = *stamp;
    if (GameClock::ResetIfAhead(*stamp, now))
      Log::Warningf("the stored {} {} lies ahead of the clock ({}); it starts again from now", name, was, now);
  }
}

// Any entry in the collection counts as owned here, including one that is merely unlocked.
std::vector<const ItemData*> GameRules::UnownedShopItems() const {
  std::vector<const ItemData*> out;
  for (const ItemData& item : data_.Content().Items())
    if (item.unlocktype == ItemUnlockType::Shop && !Record().FindCollectionItem(item.id)) out.push_back(&item);
  return out;
}

// Keeps one entry per item id: a held item is updated in place, a new one is appended. The
// returned reference is valid until the collection next grows.
SaveDataItem& GameRules::Grant(const ItemData& item, SaveDataItem::ItemStatus status) {
  for (SaveDataItem& held : Record().collections) {
    if (held.id != item.id) continue;
    // The status can rise but not fall, so unlocking an item again does not undo an earlier claim
    // or use.
    if (status > held.status) held.status = status;
    return held;
  }
  SaveDataItem entry;
  entry.SetData(item.id, item.name, item.displayname, status, item.type, item.unlocktype);
  Record().collections.push_back(std::move(entry));
  return Record().collections.back();
}

void GameRules::UpdateLevelUnlockItem() {
  for (const ItemData& item : data_.Content().Items()) {
    // Held items are skipped, so repeated calls leave their status alone.
    if (item.unlocktype != ItemUnlockType::Level || Record().FindCollectionItem(item.id)) continue;
    // The level must have passed the count: an item with count 5 is still locked at level 5 and
    // unlocks at level 6.
    if (item.count < Record().level) {
      Grant(item, ItemStatus::HasUnlocked);
    } else if (item.count == 0) {
      Grant(item, ItemStatus::HasUsed);  // a starting item, worn by a new record
    }
  }
  // The hooks may be absent, so the pointer is tested before each use.
  if (InterfaceHooks* ui = data_.interfaceHooks_.Get()) ui->SetNotifiCollectionBtn();
}

void GameRules::UpdateDailyRewardItem() {
  std::vector<const ItemData*> daily;
  for (const ItemData& item : data_.Content().Items())
    if (item.unlocktype == ItemUnlockType::DailyLogin) daily.push_back(&item);
  // Sorted by required days, so the earliest reward due comes first; the stable sort keeps table
  // order among equal counts.
  std::stable_sort(daily.begin(), daily.end(),
                   [](const ItemData* a, const ItemData* b) { return a->count < b->count; });
  for (const ItemData* item : daily) {
    if (item->count > Record().dayLoginCount || Record().FindCollectionItem(item->id)) continue;
    Grant(*item, ItemStatus::HasUnlocked);
    if (InterfaceHooks* ui = data_.interfaceHooks_.Get()) ui->ShowStartUnlockDailyPopup(*item);
    // One item per call at most. If two are due, the second is unlocked by the next call, so each
    // gets its own popup.
    break;
  }
  if (InterfaceHooks* ui = data_.interfaceHooks_.Get()) ui->SetNotifiDailyBtn();
}

const ShopData* GameRules::ShopRowInForce() const {
  if (data_.Content().StoreRows().empty()) return nullptr;
  const auto last = static_cast<int32_t>(data_.Content().StoreRows().size()) - 1;
  // Past the end of the table the last row stays in force: with 3 rows, 5 draws made still read
  // row 2.
  return &data_.Content().StoreRows()[static_cast<size_t>(std::clamp(Record().buyShopCount, 0, last))];
}

bool GameRules::CheckHaveEnoughGoldToBuyShop() const {
  const ShopData* row = ShopRowInForce();
  if (!row) {
    Log::Error("the store table is empty");
    return false;
  }
  return Record().gold >= row->price;
}

// Finds the next item to be earned by level. At level 4, unheld items with counts 3, 6 and 9 give
// the one with 6. Null means no further level item is waiting.
const ItemData* GameRules::GetCurItemLevel() const {
  const ItemData* next = nullptr;
  for (const ItemData& item : data_.Content().Items()) {
    if (item.unlocktype != ItemUnlockType::Level || item.count < Record().level || Record().FindCollectionItem(item.id))
      continue;
    // Lowest count wins; on a tie the earlier one in the table stays.
    if (!next || item.count < next->count) next = &item;
  }
  return next;
}

// Changes counters in memory and does not mark the record for saving; the same holds for the two
// seasonal versions below.
void GameRules::TrackGameEvent(EventType eventType, int32_t value) {
  AddToCounter(kMissionsTrack, Record().playerEventDatas, eventType, value);
}

void GameRules::TrackHalloweenGameEvent(HalloweenEventType eventType, int32_t value) {
  AddToCounter(kHalloweenTrack, Record().playerHlwEventDatas, eventType, value);
}

void GameRules::TrackChristmasGameEvent(ChristmasEventType eventType, int32_t value) {
  AddToCounter(kChristmasTrack, Record().playerChristmasEventDatas, eventType, value);
}

int32_t GameRules::GetGiftPointEndlessMode() const {
  // Integer division rounds down to a full step, and one more step is added: a best of 0 gives 10,
  // 27 gives 30, and 30 gives 40. The threshold thus lies above the best score.
  return Record().besScoreEndlessMode / kGiftPointStep * kGiftPointStep + kGiftPointStep;
}

}  // namespace game
