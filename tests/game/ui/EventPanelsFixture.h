#pragma once
// The real game on its gameplay scene with its event panels (missions, Halloween, Christmas),
// and helpers to set the save record's counters and claims and to find the panels' rows.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataManager.h"
#include "game/ui/panels/ChristmasEventPanel.h"
#include "game/ui/panels/EventPanel.h"
#include "game/ui/panels/HalloweenEventPanel.h"
#include "tests/game/ui/TopbarFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {

class EventPanelsFixture : public TopbarFixture {
 protected:
  void SetUp() override {
    TopbarFixture::SetUp();
    StartGame();
    Frames(1);
  }

  EventPanel& Missions() { return Panel<EventPanel>("eventPanel"); }
  HalloweenEventPanel& Halloween() { return Panel<HalloweenEventPanel>("halloweenEventPanel"); }
  ChristmasEventPanel& Christmas() { return Panel<ChristmasEventPanel>("christmasEventPanel"); }
  PlayerData& Record() { return DataSetUp::Record(Data()); }

  template <class Progress, class Type>
  static void SetCounter(std::vector<Progress>& counters, Type type, int32_t value) {
    for (Progress& counter : counters)
      if (counter.type == type) {
        counter.value = value;
        return;
      }
    counters.push_back({type, value});
  }

  static int CountOf(const std::vector<int32_t>& ids, int32_t id) {
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }
  int RecordsOf(int32_t itemId) {
    int n = 0;
    for (const SaveDataItem& item : Record().collections) n += item.id == itemId;
    return n;
  }

  /// A press and release on the button at `path` and the frame that delivers them.
  void Click(const std::string& path) {
    engine::LogCapture log;
    const bool clicked = engine::UiSystem::Get().Click(path);
    ASSERT_TRUE(clicked) << (log.Lines().empty() ? path : log.Lines().back().text);
    Frames(1);
  }

  /// Long enough for a gold flight to land and the counter to count.
  void LetGoldLand() { Frames(3 * 60); }

  static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
};

}  // namespace game::test
