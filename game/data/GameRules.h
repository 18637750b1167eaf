#pragma once
// GameRules: every change of the player's record that a screen can cause, each one operation
// that changes the record completely in one step and marks it for saving. A screen calls the
// operation first and then plays its effect (coins flying, a count-up): the effect only shows
// what has already happened, so a game closed at any moment of it keeps exactly what was paid.
//
// A claim is paid once: each operation checks that the thing claimed is still due and answers
// "nothing" otherwise, so a second tap, a second ad answer or a row refilled meanwhile pays
// nothing more. The rules are a view over the data manager's record and tables; what a claim
// keeps between the moment it is opened and the moment it is paid (the win's ad bonus, the
// endless result) lives in the data manager with the record, not in a panel.
//
// The progress the play itself moves (the mission and event counters, the day count, the level
// and daily unlocks, the replayed level) changes through here too, and is saved with the attempt.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/EventData.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemData.h"
#include "game/data/SaveDataItem.h"
#include "game/data/SeasonalTrack.h"

namespace game {

class DataManager;
struct FirstTimeHint;
struct PlayerData;
struct ShopData;

class GameRules {
 public:
  /// A win's ad bonus multiplies the win's gold by this (the first win gets it without an ad).
  static constexpr int32_t kWinBonusFactor = 6;
  /// The store's rewarded gold can be watched again this long after the last time.
  static constexpr int64_t kStoreAdCooldownSeconds = 300;
  /// A set of missions lasts three days.
  static constexpr int64_t kMissionPeriodSeconds = 259'200;
  /// One mission of each difficulty from 1 to this is drawn.
  static constexpr int32_t kMissionDifficulties = 3;
  /// The endless result pays its score times this, or times the bonus for a rewarded ad.
  static constexpr int32_t kEndlessClaimMultiplier = 3;
  static constexpr int32_t kEndlessBonusMultiplier = 9;
  /// Logged when a mission campaign or an endless run earned an item and every store item is
  /// owned already.
  static constexpr const char* kNoStoreItemLeft = "Het Skin roi";
  static constexpr const char* kNoEndlessGiftLeft = "het skin roi`";
  /// The claim key of a track's complete-all entry (missions and both seasonal tracks).
  static constexpr int32_t kCompleteAllId = 0;
  /// The items of the packs.
  static constexpr int32_t kHalloweenPackItems[] = {131, 223, 334};
  static constexpr int32_t kChristmasFreePackItems[] = {170, 367};
  static constexpr int32_t kChristmasPackItems[] = {171, 252, 368};

  /// What a claim paid: gold, an item, or nothing when it was refused.
  struct Payment {
    int32_t gold = 0;
    const ItemData* item = nullptr;
    bool paid = false;
  };

  explicit GameRules(DataManager& data) : data_(data) {}

  // --- progress, unlocks and the store row ---
  /// Level unlock of items, then the collection badge.
  void UpdateLevelUnlockItem();
  /// Daily-login unlock of at most one item (announced by the daily popup), then the badge.
  void UpdateDailyRewardItem();
  /// Gold covers the store row in force; false (and logged) when the store table has no row
  /// for the number of draws made.
  bool CheckHaveEnoughGoldToBuyShop() const;
  /// The store row at `buyShopCount`; a count past the table (a table shorter than its items,
  /// a hand-edited save) keeps to the last row rather than reading beyond it. Null when the
  /// table is empty.
  const ShopData* ShopRowInForce() const;
  /// The next level-unlock item not yet collected, lowest `count` first among those not below
  /// the level counter; null when there is none.
  const ItemData* GetCurItemLevel() const;
  /// The track operations saturate at 0 and PlayerData::kMaxCount; saved with the attempt.
  void TrackGameEvent(EventType eventType, int32_t value);
  void TrackHalloweenGameEvent(HalloweenEventType eventType, int32_t value);
  void TrackChristmasGameEvent(ChristmasEventType eventType, int32_t value);
  /// The next multiple of 10 strictly above the best endless score.
  int32_t GetGiftPointEndlessMode() const;

  /// After a normal-level win has pushed the level counter to the table's end or past it: a new
  /// replayed level (see game/data/FakeLevel.h).
  void DrawFakeLevel();
  /// The index of the normal level to play: `level` while it is in the table, else `fakeLevel`.
  int32_t NormalLevelIndex() const;

  /// Counts a new calendar day: when today's local date differs from the last counted one, sets
  /// `lastDayLogin` (and its stamp) and adds 1 to `dayLoginCount`. True when a day was counted.
  /// Stamps ahead of the clock are first reset to now (see GameClock), which counts no day.
  bool CountDay();
  /// The store items of the item table with no record in the collection, in table order: what
  /// a store draw, a gift box or an endless gift can still hand over.
  std::vector<const ItemData*> UnownedShopItems() const;

  // --- gold ---
  /// Adds `amount` (negative to spend) in 64-bit arithmetic; the balance stays within 0 and the
  /// record's ceiling. The one place gold is summed.
  void AddGold(int64_t amount);
  /// A coin picked up on the road: its gold and the coin missions' count. Saved with the attempt.
  void CollectRoadCoin(int32_t amount);

  // --- the win ---
  /// The gold of a win by the win tables, for the level counter as the win has left it.
  int32_t WinGold(bool halloween) const;
  /// The very first normal win: its bonus is free and is the only offer.
  bool IsFirstWin(bool halloween) const;
  /// A won attempt: the level advances, the win is counted for missions and events and its
  /// gold is paid at once (six times over for the first win). The ad bonus stays open until
  /// `ClaimWinBonus` or the next win. Returns the gold paid.
  int32_t WinLevel(bool halloween);
  /// The last win: the balance before it paid, what it has paid so far and what it pays in all
  /// with its bonus.
  int32_t WinGoldBefore() const;
  int32_t WinGoldPaid() const;
  int32_t WinBonusOffered() const;
  /// The win's ad bonus: the rest of the six times, once. Nothing when no bonus is open.
  Payment ClaimWinBonus();

  // --- the endless result ---
  /// An endless run ended with `score`: its result waits for one claim.
  void OpenEndlessResult(int32_t score);
  bool EndlessResultOpen() const;
  /// Pays the open result times `multiplier` (3, or 9 for an ad), records the best score and
  /// closes the result. Nothing when no result is open (it was claimed already).
  Payment ClaimEndlessResult(int32_t multiplier);
  /// The gift an endless score earns: a store item not yet owned, shown as unlocked. Null when
  /// the score is below the gift point or no store item is left.
  const ItemData* EndlessGift(int32_t score);

  // --- the store ---
  /// Seconds until the store's ad pays again; 0 or less once it may.
  int64_t StoreAdCooldownLeft() const;
  /// The draw: the row's price is spent, `buyShopCount` rises and an unowned store item is
  /// claimed. Null, and nothing spent, when gold does not cover the row or no item is left.
  const ItemData* DrawStoreItem();
  /// The store's rewarded gold: the row's ad gold, and the cool-down starts. Nothing while the
  /// cool-down runs.
  Payment ClaimStoreAdGold();

  // --- missions ---
  /// Seconds left of the current set's period; 0 or less once it has passed. A clock set back
  /// behind the drawing leaves more than a period: the set is not drawn again any sooner.
  int64_t MissionSecondsLeft() const;
  /// Draws a new set when the period is over or there is none. True when it drew.
  bool RenewMissions();
  bool MissionDone(const EventData& mission) const;
  bool AllMissionsDone() const;
  bool MissionClaimed(int32_t id) const;
  /// A done mission pays its gold; the complete-all entry claims a store item. Once each.
  Payment ClaimMission(int32_t id);

  // --- the seasonal tracks ---
  template <class Track>
  int32_t Counter(decltype(Track::Data::type) type) const;
  template <class Track>
  bool StepDone(int32_t id) const;
  template <class Track>
  bool StepClaimed(int32_t id) const;
  /// A done step pays its gold or its item; key 0 is the complete-all step. Once each.
  template <class Track>
  Payment ClaimStep(int32_t id);
  bool HalloweenPackClaimed() const;
  /// The packs grant their items once; empty when already claimed.
  std::vector<ItemData> ClaimHalloweenPack();
  std::vector<ItemData> ClaimChristmasPack();
  std::vector<ItemData> ClaimChristmasFreePack();

  // --- items ---
  /// A daily-login item whose day has come is claimed; false when it is not waiting.
  bool ClaimDailyRow(int32_t itemId);
  /// A gift is shown as unlocked, and claimed through `ClaimGift` (free the very first time).
  void OfferGift(const ItemData& item);
  bool FirstGiftIsFree() const;
  /// Claims the gift, using up the first free one. Returns whether the first gift was used.
  bool ClaimGift(const ItemData& item);
  /// Any other grant of an item (the unlock popup, the collection's wear).
  void GrantItem(const ItemData& item, SaveDataItem::ItemStatus status);
  /// The level item reached at this win: the bar starts from it next time.
  void ReachLevelItem();
  /// The no-ads pack: ads are off and its bonus items are claimed. Empty when already bought.
  std::vector<ItemData> ClaimNoAdsPack();
  std::vector<ItemData> NoAdsBonusItems() const;

  /// The road's hint for `id` when it has never shown, marked shown at once; null otherwise.
  /// Saved with the attempt.
  const FirstTimeHint* TakeFirstTimeHint(int32_t id);

  // --- choices and settings ---
  void WearPlayerSkin(const std::string& name);
  void WearEnemyAccessory(const std::string& name);
  void WearEnemySkin(const std::string& name);
  void SetMusic(bool on);
  void SetSound(bool on);
  void SetVibrations(bool on);
  void SetRated();
  void SetRemovedAds(bool removed);
  /// The developer's level setter: plays `level` (an index) of the normal or Halloween table next.
  void SetNextLevel(int32_t level, bool halloween);

 private:
  /// Every grant of an item goes through here, without marking the record for saving: the item's one collection record
  /// is raised to `status`, or appended with it when the item has none. A grant never lowers a status (a worn item
  /// granted again stays worn), so the collection never holds two records of one id.
  SaveDataItem& Grant(const ItemData& item, SaveDataItem::ItemStatus status);
  /// Every stored time stamp the clock has not reached is reset to now (the clock once ran ahead).
  void ResetStampsAhead(int64_t now);
  /// A random store item not yet owned; null, with `noneLeft` logged when given, when every one is.
  const ItemData* DrawUnownedStoreItem(const char* noneLeft) const;
  std::vector<ItemData> GrantPack(const int32_t* ids, size_t count);
  void Changed();
  /// The record the rules change.
  PlayerData& Record() const;

  DataManager& data_;
};

}  // namespace game
