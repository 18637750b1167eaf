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
#include "game/ui/panels/TopbarPanel.h"

namespace game {
namespace {

constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 60 * kSecondsPerMinute;
constexpr int64_t kSecondsPerDay = 24 * kSecondsPerHour;

void PlayTap() {
  if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(SoundController::BTN_TAP);
}

void SetShown(engine::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

/// Opens a panel of the interface through the panel contract; a panel not built is skipped.
template <class Panel>
void ShowPanel(engine::Ref<Panel> UIController::*field) {
  UIController* ui = UIController::Instance();
  if (!ui) return;
  if (BasePanel* panel = AsPanel(ui->*field)) panel->Show();
}

void ShowInterstitial() {
  if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial();
}

/// Binds `action` as the button's one click handler, after the tap sound when `tap` is set.
template <class Btn, class Action>
void Bind(const engine::Ref<Btn>& btn, bool tap, Action action) {
  if (!btn) return;
  btn->onClick.RemoveAllListeners();
  btn->onClick.AddListener([tap, action] {
    if (tap) PlayTap();
    action();
  });
}

}  // namespace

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
      christmasEventBtn(o.christmasEventBtn) {}

// --- rules ---------------------------------------------------------------------------------------

std::string HomeScreenPanel::FormatCountdown(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  const auto days = static_cast<int>(seconds / kSecondsPerDay);
  const auto hours = static_cast<int>(seconds % kSecondsPerDay / kSecondsPerHour);
  const auto minutes = static_cast<int>(seconds % kSecondsPerHour / kSecondsPerMinute);
  return Ultils::FormatNumberTime(days) + "d" + Ultils::FormatNumberTime(hours) + "h" +
         Ultils::FormatNumberTime(minutes) + "m";
}

std::string HomeScreenPanel::UnlockCaption(int levelNumber) {
  return fmt::format(fmt::runtime(kUnlockCaption), levelNumber);
}

bool HomeScreenPanel::DailyRewardWaits(const PlayerData& data) {
  return std::any_of(data.collections.begin(), data.collections.end(), [](const SaveDataItem& item) {
    return item.unlockType == ItemUnlockType::DailyLogin && item.status == SaveDataItem::ItemStatus::HasUnlocked;
  });
}

bool HomeScreenPanel::MissionWaits(const PlayerData& data) {
  for (const EventData& mission : data.eventList) {
    const bool claimed =
        std::find(data.eventIdHasClaim.begin(), data.eventIdHasClaim.end(), mission.id) != data.eventIdHasClaim.end();
    if (claimed) continue;
    for (const PlayerEventData& progress : data.playerEventDatas)
      if (progress.type == mission.type && progress.value >= mission.value) return true;
  }
  return false;
}

// --- life ----------------------------------------------------------------------------------------

void HomeScreenPanel::Awake() { BindButtons(); }

void HomeScreenPanel::BindButtons() {
  Bind(dailyRewardBtn, true, [] { ShowPanel(&UIController::dailyRewardPopup); });
  Bind(collectionBtn, true, [] {
    ShowPanel(&UIController::skinPanel);
    ShowInterstitial();
  });
  Bind(shopBtn, true, [] {
    ShowPanel(&UIController::storePanel);
    ShowInterstitial();
  });
  Bind(startBtn, true, [this] { OnBtnStartClicked(); });
  Bind(settingBtn, true, [] { ShowPanel(&UIController::settingPopup); });
  Bind(removeAdsBtn, true, [] { ShowPanel(&UIController::removeAdsPopup); });
  Bind(eventBtn, true, [] { ShowPanel(&UIController::eventPanel); });
  Bind(endLessBtn, false, [this] { OnBtnEndlessClicked(); });
  Bind(btnHlwMode, false, [] {
    if (HalloweenController* hlw = HalloweenController::Instance()) hlw->OnTurnHalloweenMode();
  });
  Bind(hlwEventBtn, true, [] { ShowPanel(&UIController::halloweenEventPanel); });
  Bind(christmasEventBtn, true, [] { ShowPanel(&UIController::christmasEventPanel); });
  Bind(storeLinkBtn, false, [this] { OnOpenStoreLink(); });
}

void HomeScreenPanel::Start() {
  if (HalloweenController* hlw = HalloweenController::Instance())
    modeChange_ = hlw->onModeChange.Subscribe([this] { OnTurnHalloweenMode(); });
  OnHalloween();
  OnTurnHalloweenMode();
  if (DataManager* dm = DataManager::Instance()) dm->UpdateDailyRewardItem();
}

void HomeScreenPanel::Update() {
  DataManager* dm = DataManager::Instance();
  if (dm && dm->CountDay()) dm->UpdateDailyRewardItem();
}

void HomeScreenPanel::Show() {
  BasePanel::Show();
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  const AdsController* ads = AdsController::Instance();
  SetShown(removeAdsBtn.Get(), !(ads ? ads->IsRemovedAds() : dm->Record().hasRemovedAds));
  if (shopBtn && dm->Rules().StoreAdCooldownLeft() <= 0) shopBtn->SetNotifi(true);

  const bool missionsOpen = dm->CurLevel() > kMissionsLockedThrough;
  const bool endlessOpen = dm->CurLevel() > kEndlessLockedThrough;
  if (eventBtn) eventBtn->interactable = missionsOpen;
  if (endLessBtn) endLessBtn->interactable = endlessOpen;
  if (missionsOpen) {
    CheckNotifiEventBtn();
    RestartCountdown();
  } else if (unlockLvEventTxt) {
    unlockLvEventTxt->text = UnlockCaption(kMissionsUnlockLevelNumber);
  }
  SetShown(unlockLvEventTxt.Get(), !missionsOpen);
  SetShown(cdEventTxt.Get(), missionsOpen);
  if (!endlessOpen && unlockLvEndlessTxt) unlockLvEndlessTxt->text = UnlockCaption(kEndlessUnlockLevelNumber);
  SetShown(unlockLvEndlessTxt.Get(), !endlessOpen);
  if (UIController* ui = UIController::Instance()) ui->ShowRate();
}

// --- buttons -------------------------------------------------------------------------------------

void HomeScreenPanel::OnBtnStartClicked() {
  GameplayController* gc = GameplayController::Instance();
  if (!gc || gc->isPlaying) return;
  gc->StartLevelAttempt();
  Hide();
}

void HomeScreenPanel::OnBtnEndlessClicked() {
  ShowPanel(&UIController::endlessModePanel);
  Hide();
  if (UIController* ui = UIController::Instance(); ui && ui->topbarPanel)
    ui->topbarPanel->ActiveUIMode(GameplayMode::Endless);
}

void HomeScreenPanel::OnOpenStoreLink() { engine::Application::OpenURL(Ultils::GetUrlGameOnStore()); }

// --- badges and the Halloween switch ------------------------------------------------------------

void HomeScreenPanel::HiddenRemoveAdsBtn() { SetShown(removeAdsBtn.Get(), false); }

void HomeScreenPanel::SetNotifiEventBtn(bool isNotifi) {
  if (eventBtn) eventBtn->SetNotifi(isNotifi);
}

void HomeScreenPanel::SetNotifiHlwEventBtn(bool isNotifi) {
  if (hlwEventBtn) hlwEventBtn->SetNotifi(isNotifi);
}

void HomeScreenPanel::SetNotifiDailyBtn() {
  DataManager* dm = DataManager::Instance();
  if (dailyRewardBtn && dm) dailyRewardBtn->SetNotifi(DailyRewardWaits(dm->Record()));
}

void HomeScreenPanel::CheckNotifiEventBtn() {
  DataManager* dm = DataManager::Instance();
  if (!eventBtn || !dm || eventBtn->IsOnNotifiIcon()) return;
  if (MissionWaits(dm->Record())) eventBtn->SetNotifi(true);
}

void HomeScreenPanel::OnTurnHalloweenMode() {
  const bool on = HalloweenController::IsOn();
  if (btnHlwMode)
    if (auto* image = btnHlwMode->gameObject()->GetComponent<engine::Image>())
      image->sprite = hlwModeSprites[on ? 0 : 1];
  if (txtHlwMode) txtHlwMode->text = fmt::format(fmt::runtime(kHalloweenCaption), on ? "ON" : "OFF");
}

void HomeScreenPanel::OnHalloween() {
  const HalloweenController* hlw = HalloweenController::Instance();
  const bool offered = hlw && hlw->isHalloweenOn;
  SetShown(btnHlwMode.Get(), offered);
  SetShown(hlwEventBtn.Get(), offered);
}

// --- missions ------------------------------------------------------------------------------------

void HomeScreenPanel::SetDataEvent() {
  if (DataManager* dm = DataManager::Instance()) dm->Rules().RenewMissions();
}

void HomeScreenPanel::RestartCountdown() {
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = StartCoroutine(StartCdEvent());
}

engine::Routine HomeScreenPanel::StartCdEvent() {
  DataManager* dm = DataManager::Instance();
  if (!dm) co_return;
  int64_t remaining = dm->Rules().MissionSecondsLeft();
  while (remaining > 0) {
    if (cdEventTxt) cdEventTxt->text = FormatCountdown(remaining);
    co_await engine::Wait::Seconds(1);
    --remaining;
  }
  if (UIController* ui = UIController::Instance())
    if (BasePanel* missions = AsPanel(ui->eventPanel); missions && missions->IsShowing()) missions->Hide();
  SetDataEvent();
  // The new period counts down in a routine of its own; this one ends here.
  countdown_ = StartCoroutine(StartCdEvent());
}

}  // namespace game
