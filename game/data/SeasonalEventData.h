#pragma once
// One step of a seasonal event track (Halloween or Christmas). The table's last record is the
// track's complete-all step.

#include <cstdint>
#include <string>

#include "game/data/GameEnums.h"
#include "game/data/Json.h"

namespace game {

template <class EventEnum, class RewardEnum>
struct SeasonalEventData {
  int32_t id = 0;  ///< never 0: 0 is the claim key of the complete-all step
  std::string detail;
  int32_t value = 0;  ///< the count to reach
  EventEnum type{};
  RewardEnum rewardtype{};
  int32_t reward = 0;  ///< gold for a Coin reward, an item id for an Item reward

  template <class Self, class Visitor>
  static void VisitFields(Self& self, Visitor&& visit) {
    visit("id", self.id);
    visit("detail", self.detail);
    visit("value", self.value);
    visit("type", self.type);
    visit("rewardtype", self.rewardtype);
    visit("reward", self.reward);
  }
};

using HalloweenEventData = SeasonalEventData<HalloweenEventType, HalloweenEventRewardType>;
using ChristmasEventData = SeasonalEventData<ChristmasEventType, ChristmasEventRewardType>;

}  // namespace game
