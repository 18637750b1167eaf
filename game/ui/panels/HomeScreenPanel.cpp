/*
 * Runs the home screen: its buttons open the other panels or start an attempt, and its badges and
 * captions follow the player's record. Awake binds the buttons, Start subscribes to the Halloween
 * mode, and each Show works out afresh what the current level unlocks. While missions are unlocked
 * a coroutine counts down to their renewal, and Show replaces it so that only one runs. Update
 * watches for the change of day that refreshes the daily reward.
 */
#include "game/ui/panels/HomeScreenPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/GameplayController.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"
#include "game/ui/Ultils.h"
#include "game/ui/panels/ChristmasEventPanel.h"
#include "game/ui/panels/DailyRewardPopup.h"
#include "game/ui/panels/EndlessModePanel.h"
#include "game/ui/panels/EventPanel.h"
#include "game/ui/panels/HalloweenEventPanel.h"
#include "game/ui/panels/RemoveAdsPopup.h"
#include "game/ui/panels/SettingPopup.h"
#include "game/ui/panels/SkinPanel.h"
#include "game/ui/panels/StorePanel.h"
#include "game/ui/panels/TopbarPanel.h"

namespace game {
namespace {

constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 60 * kSecondsPerMinute;
constexpr int64_t kSecondsPerDay = 24 * kSecondsPerHour;

void SetShown(engine::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

/// Binds `action` as the button's one click handler, after the tap sound when `tap` is set.
template <class Btn, class Action>
void Bind(SoundController& sound, const engine::Ref<Btn>& btn, bool tap, Action action) {
  // Clearing first keeps one handler per button, so binding again cannot make a tap act twice. The
  // sound controller is captured by reference and has to outlive the button's handler.
  btn->onClick.RemoveAllListeners();
  btn->onClick.AddListener([&sound, tap, action] {
    if (tap) sound.PlayOneShotClipByName(SoundController::BTN_TAP);
    action();
  });
}

}  // namespace

// The subscription in modeChange_ and the coroutine id in countdown_ are left out on purpose of
// the list: they belong to the source panel, and a copy gets its own in Start and Show. A new
// field that copies should share has to be added here by hand.
HomeScreenPanel::HomeScreenPanel(const HomeScreenPanel& o)
    : BasePanel(o),
      dailyRewardBtn(o.dailyRewardBtn),
      collectionBtn(o.collectionBtn),
      shopBtn(o.shopBtn),
      eventBtn(o.eventBtn),
      startBtn(o.startBtn),
      settingBtn(o.settingBtn),
      removeAdsBtn(o.removeAdsBtn),
      endLessBtn(o.endLessBtn),
      storeLinkBtn(o.storeLinkBtn),
      cdEventTxt(o.cdEventTxt),
      unlockLvEventTxt(o.unlockLvEventTxt),
      unlockLvEndlessTxt(o.unlockLvEndlessTxt),
      btnHlwMode(o.btnHlwMode),
      txtHlwMode(o.txtHlwMode),
      hlwModeSprites(o.hlwModeSprites),
      hlwEventBtn(o.hlwEventBtn),
      christmasEventBtn(o.christmasEventBtn),
      dailyRewardPopup(o.dailyRewardPopup),
      skinPanel(o.skinPanel),
      storePanel(o.storePanel),
      settingPopup(o.settingPopup),
      removeAdsPopup(o.removeAdsPopup),
      eventPanel(o.eventPanel),
      halloweenEventPanel(o.halloweenEventPanel),
      christmasEventPanel(o.christmasEventPanel),
      endlessModePanel(o.endlessModePanel),
      topbarPanel(o.topbarPanel),
      services_(o.services_) {}

// --- rules ---------------------------------------------------------------------------------------

std::string HomeScreenPanel::FormatCountdown(int64_t seconds) {
  // A time already past shows as zeros rather than as negative parts.
  seconds = std::max<int64_t>(seconds, 0);
  // For 93784 seconds this gives 1 day; the 7384 left over give 2 hours, and the 184 beyond those
  // give 3 minutes. The last 4 seconds are dropped, so the final minute reads as zero throughout.
  const auto days = static_cast<int>(seconds / kSecondsPerDay);
  const auto hours = static_cast<int>(seconds % kSecondsPerDay / kSecondsPerHour);
  const auto minutes = static_cast<int>(seconds % kSecondsPerHour / kSecondsPerMinute);
  return Ultils::FormatNumberTime(days) + "d" + Ultils::FormatNumberTime(hours) + "h" +
         Ultils::FormatNumberTime(minutes) + "m";
}

std::string HomeScreenPanel::UnlockCaption(int levelNumber) {
  // With fmt::runtime the caption is checked only when it is formatted, and one that does not fit
  // a single number throws.
  return fmt::format(fmt::runtime(kUnlockCaption), levelNumber);
}

bool HomeScreenPanel::DailyRewardWaits(const PlayerData& data) {
  // One unlocked daily-login item is enough; an empty collection gives false.
  return std::any_of(data.collections.begin(), data.collections.end(), [](const SaveDataItem& item) {
    return item.unlockType == ItemUnlockType::DailyLogin && item.status == SaveDataItem::ItemStatus::HasUnlocked;
  });
}

bool HomeScreenPanel::MissionWaits(const PlayerData& data) {
  // Progress is matched by mission type, not by id, so missions of one type read the same counter.
  // A mission asking for 3 waits once its counter stands at 3 or more; one without a counter does
  // not wait.
  for (const EventData& mission : data.eventList) {
    const bool claimed =
        std::find(data.eventIdHasClaim.begin(), data.eventIdHasClaim.end(), mission.id) != data.eventIdHasClaim.end();
    // A claimed mission is passed over however far its counter has gone.
    if (claimed) continue;
    for (const PlayerEventData& progress : data.playerEventDatas)
      if (progress.type == mission.type && progress.value >= mission.value) return true;
  }
  return false;
}

// --- life ----------------------------------------------------------------------------------------

void HomeScreenPanel::Awake() { BindButtons(); }

void HomeScreenPanel::BindButtons() {
  SoundController& sound = services_.sound;
  AdsController& ads = services_.ads;
  Bind(sound, dailyRewardBtn, true, [this] { Open(dailyRewardPopup); });
  Bind(sound, collectionBtn, true, [this, &ads] {
    // The panel opens before the interstitial is asked for, so it does not depend on an ad being
    // shown.
    Open(skinPanel);
    ads.ShowInterstitial();
  });
  Bind(sound, shopBtn, true, [this, &ads] {
    Open(storePanel);
    ads.ShowInterstitial();
  });
  Bind(sound, startBtn, true, [this] { OnBtnStartClicked(); });
  Bind(sound, settingBtn, true, [this] { Open(settingPopup); });
  Bind(sound, removeAdsBtn, true, [this] { Open(removeAdsPopup); });
  Bind(sound, eventBtn, true, [this] { Open(eventPanel); });
  Bind(sound, endLessBtn, false, [this] { OnBtnEndlessClicked(); });
  // The handler changes nothing on the button itself: the picture and caption follow through the
  // subscription made in Start.
  Bind(sound, btnHlwMode, false, [this] { services_.halloween.OnTurnHalloweenMode(); });
  Bind(sound, hlwEventBtn, true, [this] { Open(halloweenEventPanel); });
  Bind(sound, christmasEventBtn, true, [this] { Open(christmasEventPanel); });
  Bind(sound, storeLinkBtn, false, [this] { OnOpenStoreLink(); });
}

void HomeScreenPanel::Start() {
  // The subscription reports only later changes, so the switch is also drawn once by hand below.
  modeChange_ = services_.halloween.onModeChange.Subscribe([this] { OnTurnHalloweenMode(); });
  OnHalloween();
  OnTurnHalloweenMode();
  services_.data.Rules().UpdateDailyRewardItem();
}

void HomeScreenPanel::Update() {
  DataManager& dm = services_.data;
  // CountDay is asked every frame, and the daily items are refreshed only when it returns true.
  if (dm.Rules().CountDay()) dm.Rules().UpdateDailyRewardItem();
}

void HomeScreenPanel::Show() {
  BasePanel::Show();
  DataManager& dm = services_.data;
  SetShown(removeAdsBtn.Get(), !services_.ads.IsRemovedAds());
  // This only lights the store's badge; a cooldown still running leaves the badge as it was.
  if (dm.Rules().StoreAdCooldownLeft() <= 0) shopBtn->SetNotifi(true);

  // The bound itself is still locked: missions and endless mode open at the first level above
  // their constants.
  const bool missionsOpen = dm.CurLevel() > kMissionsLockedThrough;
  const bool endlessOpen = dm.CurLevel() > kEndlessLockedThrough;
  eventBtn->interactable = missionsOpen;
  endLessBtn->interactable = endlessOpen;
  // The countdown and the unlock caption share the event button, so just one of the two is filled
  // and shown.
  if (missionsOpen) {
    CheckNotifiEventBtn();
    RestartCountdown();
  } else {
    unlockLvEventTxt->text = UnlockCaption(kMissionsUnlockLevelNumber);
  }
  SetShown(unlockLvEventTxt.Get(), !missionsOpen);
  SetShown(cdEventTxt.Get(), missionsOpen);
  if (!endlessOpen) unlockLvEndlessTxt->text = UnlockCaption(kEndlessUnlockLevelNumber);
  SetShown(unlockLvEndlessTxt.Get(), !endlessOpen);
  services_.ui.ShowRate();
}

// --- buttons -------------------------------------------------------------------------------------

void HomeScreenPanel::OnBtnStartClicked() {
  GameplayController& gc = services_.attempt;
  // A tap while an attempt is already running must not start another.
  if (gc.IsPlaying()) return;
  gc.StartLevelAttempt();
  Hide();
}

void HomeScreenPanel::OnBtnEndlessClicked() {
  Open(endlessModePanel);
  Hide();
  topbarPanel->ActiveUIMode(GameplayMode::Endless);
}

void HomeScreenPanel::OnOpenStoreLink() { engine::Application::OpenURL(Ultils::GetUrlGameOnStore()); }

// --- badges and the Halloween switch ------------------------------------------------------------

void HomeScreenPanel::HiddenRemoveAdsBtn() { SetShown(removeAdsBtn.Get(), false); }

void HomeScreenPanel::SetNotifiEventBtn(bool isNotifi) { eventBtn->SetNotifi(isNotifi); }

void HomeScreenPanel::SetNotifiHlwEventBtn(bool isNotifi) { hlwEventBtn->SetNotifi(isNotifi); }

void HomeScreenPanel::SetNotifiDailyBtn() { dailyRewardBtn->SetNotifi(DailyRewardWaits(services_.data.Record())); }

void HomeScreenPanel::CheckNotifiEventBtn() {
  // A lit badge stays lit without another search. This method never clears it; SetNotifiEventBtn
  // does.
  if (eventBtn->IsOnNotifiIcon()) return;
  if (MissionWaits(services_.data.Record())) eventBtn->SetNotifi(true);
}

void HomeScreenPanel::OnTurnHalloweenMode() {
  const bool on = HalloweenController::IsOn();
  // The first sprite stands for on and the second for off, so the list needs both, and the
  // button's object has to carry an Image.
  btnHlwMode->gameObject()->GetComponent<engine::Image>()->sprite = hlwModeSprites[on ? 0 : 1];
  txtHlwMode->text = fmt::format(fmt::runtime(kHalloweenCaption), on ? "ON" : "OFF");
}

void HomeScreenPanel::OnHalloween() {
  // Whether the event is offered is separate from whether its mode is on: this flag decides if the
  // buttons appear, IsOn what the switch says.
  const bool offered = services_.halloween.isHalloweenOn;
  SetShown(btnHlwMode.Get(), offered);
  SetShown(hlwEventBtn.Get(), offered);
}

// --- missions ------------------------------------------------------------------------------------

void HomeScreenPanel::SetDataEvent() { services_.data.Rules().RenewMissions(); }

void HomeScreenPanel::RestartCountdown() {
  // Show can run many times; without this stop each one would add a countdown that writes the same
  // label and renews the missions again.
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = StartCoroutine(StartCdEvent());
}

engine::Routine HomeScreenPanel::StartCdEvent() {
  // One period after another, the next starting as soon as the missions are drawn again: each
  // reads the clock once, then counts the seconds itself.
  while (true) {
    // A period already over at this reading skips the wait and renews the missions at once.
    int64_t remaining = services_.data.Rules().MissionSecondsLeft();
    while (remaining > 0) {
      cdEventTxt->text = FormatCountdown(remaining);
      co_await engine::Wait::Seconds(1);
      --remaining;
    }
    // An open missions panel is closed before the renewal, so its rows do not go on showing
    // missions that have been replaced.
    if (BasePanel* missions = AsPanel(eventPanel); missions->IsShowing()) missions->Hide();
    SetDataEvent();
  }
}

}  // namespace game
