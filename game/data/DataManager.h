#pragma once
// DataManager: the long-lived owner of the player's record (a RecordStore), of the content it
// loads (a GameContent) and of what a claim keeps open, which the rules (GameRules) change. It
// loads them all when it wakes, and saves the record when the game goes to the background, when
// it quits, whenever the gameplay scene is (re)loaded and at the end of a frame a claim changed
// it. Gold is written here, so that its change notification follows every write.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/ContentLoaders.h"
#include "game/data/GameContent.h"
#include "game/data/GameRules.h"
#include "game/data/InterfaceHooks.h"
#include "game/data/PlayerData.h"
#include "game/data/RecordStore.h"
#include "game/data/UniqueSingleton.h"

namespace game {

class DataManager : public UniqueSingleton<DataManager> {
  ENGINE_COMPONENT(DataManager)

  /// The scene whose every load ends an attempt (and so saves the record).
  static constexpr const char* kGameplayScene = "Gameplay";

  /// Installed before the manager wakes; an empty loader uses its default.
  static inline ContentLoaders loaders;
  /// Unix seconds now; replaceable so tests can choose the day.
  static inline std::function<int64_t()> clock;

  /// The UniqueSingleton wake, then the whole load.
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  /// The interface controller registers itself here; the calls are skipped while it is absent.
  void SetInterfaceHooks(InterfaceHooks* hooks) { interfaceHooks_ = hooks; }

  /// The player's record as it is now; it changes only through the operations here and the rules.
  const PlayerData& Record() const { return record_.Record(); }
  /// Puts back a record taken earlier from Record(), so a tool replays from one starting point.
  void RestoreRecord(PlayerData record) { record_.Record() = std::move(record); }
  /// The tables, sprites, templates and clips of the last load.
  const GameContent& Content() const { return content_; }
  /// Every fault met by the last load (a missing or malformed table, a duplicate clip name...),
  /// one line each; each was also logged.
  const std::vector<std::string>& LoadProblems() const { return loadProblems_; }

  int32_t Gold() const { return record_.Record().gold; }
  /// The balance before the last write of Gold, which a count-up starts from.
  int32_t GoldBefore() const { return goldBefore_; }
  /// Records the old balance as GoldBefore, sets the new one and tells every listener, even when
  /// the value does not change. No range check: callers test affordability first.
  /// Balances above PlayerData::kMaxCount stay at it.
  void SetGold(int32_t value);
  /// `listener` is told after every write of Gold, in the order subscribed, while the returned
  /// subscription lives.
  [[nodiscard]] engine::Subscription SubscribeGoldChange(std::function<void()> listener) {
    return onGoldChange_.Subscribe(std::move(listener));
  }
  int32_t CurLevel() const { return record_.Record().level; }
  /// Kept within 0 to PlayerData::kMaxCount.
  void SetCurLevel(int32_t value);
  int32_t CurFakeLevel() const { return record_.Record().fakeLevel; }
  void SetCurFakeLevel(int32_t value) { record_.Record().fakeLevel = value; }

  /// Writes the record; false when it has not reached the disk (see RecordStore::Save).
  bool Save();
  /// The record as it is now is the one on disk (see RecordStore::ReachedDisk).
  bool RecordReachedDisk() const;
  /// Saves at the end of every attempt; called on every load of the gameplay scene.
  void OnGameplaySceneLoaded();
  /// A claim changed the record: it is saved at the end of this frame, so not even a game that
  /// is killed before it can quit loses what the claim paid.
  void MarkForSaving();
  void LateUpdate() override;

  /// The rules every screen goes through to change the record.
  GameRules Rules() { return GameRules(*this); }
  /// The rules' questions alone (the const operations change nothing).
  const GameRules Rules() const { return GameRules(const_cast<DataManager&>(*this)); }

  /// Day of the year, 1 to 366, in local time.
  static int DayOfYear(int64_t unixSeconds);
  static int64_t Now();

  /// Loads the record, then the content, and fits the record to the content (the wake's load).
  void Load();

 private:
  friend class GameRules;
  friend struct DataSetUp;

  /// What a claim keeps between being opened and being paid; not stored, so a game closed in
  /// between keeps what was paid at the opening and loses only the offer.
  struct OpenClaims {
    int32_t winGoldBefore = 0;  ///< the balance before the last win paid
    int32_t winGoldPaid = 0;  ///< what the last win paid so far
    int32_t winBonus = 0;     ///< what that win pays in all with its bonus
    bool winBonusOpen = false;
    std::optional<int32_t> endlessScore;  ///< the score of an endless result not claimed yet
  };

  RecordStore record_;
  GameContent content_;
  std::vector<std::string> loadProblems_;
  engine::Event<> onGoldChange_;
  int32_t goldBefore_ = 0;
  engine::Ref<InterfaceHooks> interfaceHooks_;
  /// A copy takes no subscription over (a copy is a duplicate that goes at once).
  engine::Subscription sceneChanged_;
  OpenClaims openClaims_;
  bool saveDue_ = false;
};

}  // namespace game
