#include "game/ui/UIController.h"

#include <charconv>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/render/Screen.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/platform/NoInternetCheck.h"
#include "game/platform/SoundController.h"
#include "game/ui/BasePanel.h"
#include "game/ui/Ultils.h"
#include "game/ui/panels/HomeScreenPanel.h"
#include "game/ui/panels/StartUnlockDailyPopup.h"
#include "game/ui/panels/TutPanel.h"
#include "game/ui/panels/UnlockItemPopup.h"

namespace game {
namespace {

/// A whole number as typed: white space around it and one leading sign allowed.
bool ParseWholeNumber(std::string_view text, int32_t& out) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace

// Screens wider than the reference's 9:16 keep the reference height; 9:16 and taller the width.
float UIController::CanvasMatchFor(int screenWidth, int screenHeight) {
  return engine::CanvasScaler::MatchToFit({static_cast<float>(screenWidth), static_cast<float>(screenHeight)},
                                          engine::ReferenceScreen::kSize);
}

bool UIController::CollectionHasNews(const std::vector<SaveDataItem>& collections) {
  for (const SaveDataItem& item : collections)
    if (item.status == SaveDataItem::ItemStatus::HasUnlocked || item.status == SaveDataItem::ItemStatus::HasClaim)
      return true;
  return false;
}

BasePanel* UIController::FindPanel(std::string_view objectName) const {
  for (engine::Transform* child : transform()->children())
    if (child->gameObject()->name == objectName)
      if (BasePanel* panel = child->gameObject()->GetComponent<BasePanel>()) return panel;
  return nullptr;
}

std::vector<std::string> UIController::PanelNames() const {
  std::vector<std::string> names;
  for (engine::Transform* child : transform()->children())
    if (child->gameObject()->GetComponent<BasePanel>()) names.push_back(child->gameObject()->name);
  return names;
}

HiddenObject* UIController::hiddenObject() const {
  return HalloweenController::IsOn() ? hlwHiddenObject.Get() : normalHiddenObject.Get();
}

void UIController::Awake() {
  Singleton<UIController>::Awake();
  FollowAttempt();
  if (DataManager* dm = DataManager::Instance()) dm->SetInterfaceHooks(this);
  if (canvasScaler) canvasScaler->matchWidthOrHeight = CanvasMatchFor(engine::Screen::width, engine::Screen::height);
  if (levelInput)
    if (engine::Transform* setter = levelInput->transform()->parent()) setter->gameObject()->SetActive(false);
  if (setLvBtn) setLvBtn->onClick.AddListener([this] { OnBtnSetLvClicked(); });
}

void UIController::FollowAttempt() {
  GameplayController* gc = GameplayController::Instance();
  if (!gc) return;
  attempt_ = gc;
  // The controller goes with the scene, as we do; whichever goes first, no listener outlives us.
  attemptEvents_.push_back(gc->onAttemptStarted.Subscribe([this] { OnAttemptStarted(); }));
  attemptEvents_.push_back(gc->onTutorialPause.Subscribe([this](bool paused) { OnTutorialPause(paused); }));
  attemptEvents_.push_back(gc->onWon.Subscribe([this] { OnAttemptWon(); }));
  attemptEvents_.push_back(gc->onLost.Subscribe([this] { OnAttemptLost(); }));
}

void UIController::OnAttemptStarted() {
  if (!startIcon) return;
  engine::Transform* icon = startIcon->transform();
  Ultils::ShowBtn(icon);
  engine::Tweens::DelayedCall(kStartIconSeconds, [icon = engine::Ref<engine::Transform>(icon)] {
    if (icon) Ultils::HideBtn(icon.Get(), nullptr);
  });
}

void UIController::OnTutorialPause(bool paused) {
  if (!tutPanel) return;
  if (paused) {
    tutPanel->Show();
  } else {
    tutPanel->Hide();
  }
}

void UIController::OnAttemptWon() {
  if (BasePanel* panel = AsPanel(winPanel)) panel->Show();
}

void UIController::OnAttemptLost() {
  const bool endless = attempt_ && attempt_->gameplayMode == GameplayMode::Endless;
  if (BasePanel* popup = endless ? AsPanel(failEndlessPopup) : AsPanel(failPopup)) popup->Show();
}

void UIController::Start() {
  if (BasePanel* home = AsPanel(homeScreenPanel)) home->Show();
  if (DataManager* dm = DataManager::Instance()) dm->UpdateLevelUnlockItem();
  // The checker lives with the long-lived controllers; without one there is nothing to restart.
  if (NoInternetCheck* check = NoInternetCheck::Instance()) check->StartCheckInternet();
}

void UIController::OnDestroy() {
  attemptEvents_.clear();
  // A newer controller may have registered already; only our own registration goes.
  if (_instance.Get() != this) return;
  if (DataManager* dm = DataManager::Instance()) dm->SetInterfaceHooks(nullptr);
}

void UIController::SetNotifiCollectionBtn() {
  DataManager* dm = DataManager::Instance();
  if (homeScreenPanel && homeScreenPanel->collectionBtn && dm)
    homeScreenPanel->collectionBtn->SetNotifi(CollectionHasNews(dm->Record().collections));
}

void UIController::SetNotifiDailyBtn() {
  if (homeScreenPanel) homeScreenPanel->SetNotifiDailyBtn();
}

void UIController::ShowStartUnlockDailyPopup(const ItemData& item) {
  if (startUnlockDailyPopup) startUnlockDailyPopup->Show(item);
}

engine::GameObject* UIController::ShowUnlockItemPopup(const ItemData& item) {
  if (!unlockItemPopup) return nullptr;
  // Over whichever panel reveals the item, even one brought forward after the popup was built.
  unlockItemPopup->transform()->SetAsLastSibling();
  unlockItemPopup->Show(item);
  return unlockItemPopup->gameObject();
}

void UIController::SetNotifiEventBtn(bool isNotifi) {
  if (homeScreenPanel) homeScreenPanel->SetNotifiEventBtn(isNotifi);
}

void UIController::SetNotifiHlwEventBtn(bool isNotifi) {
  if (homeScreenPanel) homeScreenPanel->SetNotifiHlwEventBtn(isNotifi);
}

void UIController::OnBtnSetLvClicked() {
  if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(SoundController::BTN_TAP);
  if (!levelInput) return;
  int32_t level = 0;
  if (!ParseWholeNumber(levelInput->text(), level)) return;
  // The level tables have no negative index.
  if (level < 0) return;
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  dm->Rules().SetNextLevel(level, false);
  engine::SceneManager::LoadScene(DataManager::kGameplayScene);
}

}  // namespace game
