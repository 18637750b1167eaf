#include "game/data/PlayerData.h"

namespace game {

// One list of every field with its key, so that writing and reading cannot drift apart.
template <class Record, class Visitor>
static void VisitFields(Record& d, Visitor&& visit) {
  visit("gold", d.gold);
  visit("level", d.level);
  visit("fakeLevel", d.fakeLevel);
  visit("vibrations", d.vibrations);
  visit("collections", d.collections);
  visit("dayLoginCount", d.dayLoginCount);
  visit("lastDayLogin", d.lastDayLogin);
  visit("buyShopCount", d.buyShopCount);
  visit("timeCdWatchAds", d.timeCdWatchAds);
  visit("PLAYER_SKIN", d.PLAYER_SKIN);
  visit("ENERMY_ACC", d.ENERMY_ACC);
  visit("ENERMY_HEAD", d.ENERMY_HEAD);
  visit("sound", d.sound);
  visit("music", d.music);
  visit("hasRemovedAds", d.hasRemovedAds);
  visit("curLevelSkin", d.curLevelSkin);
  visit("isFirstTimeOpenGift", d.isFirstTimeOpenGift);
  visit("hasRated", d.hasRated);
  visit("timeCdEvent", d.timeCdEvent);
  visit("eventList", d.eventList);
  visit("playerEventDatas", d.playerEventDatas);
  visit("eventIdHasClaim", d.eventIdHasClaim);
  visit("besScoreEndlessMode", d.besScoreEndlessMode);
  visit("hlwLevel", d.hlwLevel);
  visit("playerHlwEventDatas", d.playerHlwEventDatas);
  visit("playerChristmasEventDatas", d.playerChristmasEventDatas);
  visit("hlwEventIdHasClaim", d.hlwEventIdHasClaim);
  visit("christmasEventIdHasClaim", d.christmasEventIdHasClaim);
  visit("hasClaimChristmasPackFree", d.hasClaimChristmasPackFree);
  visit("hasBuyChristmasPack", d.hasBuyChristmasPack);
}

void to_json(Json& j, const PlayerData& data) {
  j = Json::object();
  VisitFields(data, [&j](const char* key, const auto& field) { j[key] = field; });
}

void from_json(const Json& j, PlayerData& data) {
  VisitFields(data, [&j](const char* key, auto& field) { ReadField(j, key, field); });
}

std::string PlayerData::ToJsonText() const {
  Json j = *this;
  return DumpCompact(j);
}

std::optional<PlayerData> PlayerData::FromJsonText(std::string_view text) {
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  PlayerData data;
  from_json(j, data);
  return data;
}

}  // namespace game
