#pragma once
// The one save record: all of a player's progress, stored whole as one JSON object under the
// preference key "PlayerData". Keys are the field names in declaration order; enumerations are
// integers. Reading keeps the default of every absent key and ignores keys it does not know, so a
// record written before a field existed loads with that field at its default.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/EventData.h"
#include "game/data/EventProgress.h"
#include "game/data/Json.h"
#include "game/data/SaveDataItem.h"

namespace game {

struct PlayerData {
  /// The ceiling of every count that can grow without end (gold, levels, days, scores, event
  /// counters): far beyond play, and low enough that adding any reward of the tables (all well
  /// under 40 million) to it in 32-bit arithmetic cannot overflow.
  static constexpr int32_t kMaxCount = 2'100'000'000;
  /// The latest stored time accepted (the year 3000), so cool-down sums cannot overflow.
  static constexpr int64_t kMaxUnixSeconds = 32'503'680'000;
  static constexpr int32_t kLastDayOfYear = 366;
  /// The Halloween track ends at its 50th level (index 49), which is then replayed.
  static constexpr int32_t kLastHalloweenLevel = 49;

  int32_t gold = 0;       ///< changed only through DataManager::Gold, which notifies listeners
  int32_t level = 0;      ///< normal levels won; index of the next level to play
  int32_t fakeLevel = 0;  ///< the level replayed once `level` is past the table's end
  bool vibrations = true;
  std::vector<SaveDataItem> collections;
  int32_t dayLoginCount = -1;  ///< distinct days the game ran on, minus one
  int32_t lastDayLogin = 0;    ///< day of the year (1..366, local time) last counted
  int32_t buyShopCount = 0;
  int64_t timeCdWatchAds = 0;  ///< Unix seconds of the last store ad reward
  std::string PLAYER_SKIN = "cat_1";
  std::string ENERMY_ACC = "default";  ///< "default" means no accessory
  std::string ENERMY_HEAD = "boss_1";
  bool sound = true;
  bool music = true;
  bool hasRemovedAds = false;
  int32_t curLevelSkin = 0;
  bool isFirstTimeOpenGift = true;
  bool hasRated = false;
  int64_t timeCdEvent = 0;  ///< Unix seconds at which the current missions were drawn
  std::vector<EventData> eventList;
  std::vector<PlayerEventData> playerEventDatas;
  std::vector<int32_t> eventIdHasClaim;
  int32_t besScoreEndlessMode = 0;
  int32_t hlwLevel = 0;  ///< next Halloween level, never above kLastHalloweenLevel
  std::vector<PlayerHalloweenEventData> playerHlwEventDatas;
  std::vector<PlayerChristmasEventData> playerChristmasEventDatas;
  std::vector<int32_t> hlwEventIdHasClaim;
  std::vector<int32_t> christmasEventIdHasClaim;
  bool hasClaimChristmasPackFree = false;
  bool hasBuyChristmasPack = false;
  /// Unix seconds at which the last day was counted: a clock set back behind it counts no day.
  int64_t timeLastDayLogin = 0;
  /// The first-time hints already shown, by hint id (FirstTimeHints.h), each once ever; a
  /// record from before the hints holds none, so every hint is still to come.
  std::vector<int32_t> shownHints;

  template <class Self, class Visitor>
  static void VisitFields(Self& self, Visitor&& visit) {
    visit("gold", self.gold);
    visit("level", self.level);
    visit("fakeLevel", self.fakeLevel);
    visit("vibrations", self.vibrations);
    visit("collections", self.collections);
    visit("dayLoginCount", self.dayLoginCount);
    visit("lastDayLogin", self.lastDayLogin);
    visit("buyShopCount", self.buyShopCount);
    visit("timeCdWatchAds", self.timeCdWatchAds);
    visit("PLAYER_SKIN", self.PLAYER_SKIN);
    visit("ENERMY_ACC", self.ENERMY_ACC);
    visit("ENERMY_HEAD", self.ENERMY_HEAD);
    visit("sound", self.sound);
    visit("music", self.music);
    visit("hasRemovedAds", self.hasRemovedAds);
    visit("curLevelSkin", self.curLevelSkin);
    visit("isFirstTimeOpenGift", self.isFirstTimeOpenGift);
    visit("hasRated", self.hasRated);
    visit("timeCdEvent", self.timeCdEvent);
    visit("eventList", self.eventList);
    visit("playerEventDatas", self.playerEventDatas);
    visit("eventIdHasClaim", self.eventIdHasClaim);
    visit("besScoreEndlessMode", self.besScoreEndlessMode);
    visit("hlwLevel", self.hlwLevel);
    visit("playerHlwEventDatas", self.playerHlwEventDatas);
    visit("playerChristmasEventDatas", self.playerChristmasEventDatas);
    visit("hlwEventIdHasClaim", self.hlwEventIdHasClaim);
    visit("christmasEventIdHasClaim", self.christmasEventIdHasClaim);
    visit("hasClaimChristmasPackFree", self.hasClaimChristmasPackFree);
    visit("hasBuyChristmasPack", self.hasBuyChristmasPack);
    visit("timeLastDayLogin", self.timeLastDayLogin);
    visit("shownHints", self.shownHints);
  }

  /// The stored text: every field, in declaration order, without indentation.
  std::string ToJsonText() const;
  /// The collection entry with this id, or null.
  SaveDataItem* FindCollectionItem(int32_t id);
  const SaveDataItem* FindCollectionItem(int32_t id) const;
  /// The keys every record the game has ever written holds; a stored record without one of
  /// them has lost the player's progress (a record of `{}`).
  static constexpr const char* kProgressKeys[] = {"gold", "level", "collections"};

  struct ReadResult;
  /// Reads a stored text (through the JSON reader's limits), noting what did not read.
  static ReadResult Read(std::string_view text);
  /// Reads a stored text; none when it is not JSON or not a JSON object.
  static std::optional<PlayerData> FromJsonText(std::string_view text);
};

/// How a stored text read.
struct PlayerData::ReadResult {
  std::optional<PlayerData> data;            ///< none when the text is not a JSON object
  std::string error;                         ///< why there is no data
  FieldMismatches mismatches;                ///< stored values that did not read as their field's type
  std::vector<std::string> missingProgress;  ///< progress keys the text lacks
  std::vector<std::string> mends;            ///< what the JSON reader mended to read the text
  /// Every field read and the progress is all there: the text may serve as the backup.
  bool Clean() const { return data && mismatches.empty() && missingProgress.empty() && mends.empty(); }
  /// The progress is all there, whatever else did not read: a copy to start from.
  bool HasProgress() const { return data && missingProgress.empty(); }
};

}  // namespace game
