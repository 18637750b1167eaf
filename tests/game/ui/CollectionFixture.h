#pragma once
// The real game on its gameplay scene, for the collection and the popups that hand items over:
// the panels, the item table, the saved records, the sounds played and the local ad network.

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/RewardPanel.h"
#include "game/ui/panels/SkinPanel.h"
#include "game/ui/panels/UnlockItemPopup.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdMediation.h"
#include "tests/game/ui/TopbarFixture.h"

namespace game::test {

class CollectionFixture : public TopbarFixture {
 protected:
  using ItemStatus = SaveDataItem::ItemStatus;
  /// A fresh player: the starting items are worn and no level item is unlocked yet.
  static constexpr int kFirstLevel = 0;

  void SetUp() override {
    GameFixture::SetUp();
    StartGame(kFirstLevel);
    Frames(1);
  }
  void TearDown() override {
    GameFixture::TearDown();
    engine::Screen::Reset();
  }

  RewardPanel& Reward() { return Panel<RewardPanel>("rewardPanel"); }
  UnlockItemPopup& Unlock() { return Panel<UnlockItemPopup>("unlockItemPopup"); }
  SkinPanel& Skin() { return Panel<SkinPanel>("skinPanel"); }

  /// The item of the table with this name; the test stops when there is none.
  const ItemData& Item(std::string_view name) {
    const auto& items = Data().Content().Items();
    auto found = std::find_if(items.begin(), items.end(), [name](const ItemData& i) { return i.name == name; });
    EXPECT_NE(found, items.end()) << name;
    return found == items.end() ? items.front() : *found;
  }
  /// The saved status of an item; Locked when it has no record.
  ItemStatus Status(int32_t id) {
    const SaveDataItem* record = Data().Record().FindCollectionItem(id);
    return record ? record->status : ItemStatus::Locked;
  }
  long Records(int32_t id) {
    const auto& all = Data().Record().collections;
    return std::count_if(all.begin(), all.end(), [id](const SaveDataItem& r) { return r.id == id; });
  }

  /// One-shot plays of `clip` so far.
  static int Plays(std::string_view clip) {
    int plays = 0;
    for (const engine::AudioEvent& e : engine::AudioSystem::Get().Null()->Events())
      if (e.kind == engine::AudioEventKind::OneShot && e.clip == clip) ++plays;
    return plays;
  }

  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
  /// A press and release over the button at `path` (under the interface controller), as the
  /// player would, and the frame that delivers them.
  void Click(const std::string& path) {
    ASSERT_TRUE(engine::UiSystem::Get().Click("UIController/" + path)) << path;
    Frames(1);
  }
  bool Shown(const engine::Component& c) { return c.gameObject()->activeInHierarchy(); }
  bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

  sdk::LocalAdMediation& Network() { return *static_cast<sdk::LocalAdMediation*>(sdk::Services::ads()); }
  /// Waits for the local network to have a rewarded ad ready.
  void WaitForRewarded() {
    ASSERT_TRUE(FramesUntil([] { return AdsController::Instance()->IsRewardedReady(); }, 60 * 30));
  }
};

}  // namespace game::test
