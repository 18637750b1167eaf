/*
 * Drives the interface of a scene: it turns the attempt's events into panels opening and closing,
 * passes badge and popup requests on to the panels held in `parts_`, and runs the developer level
 * jump. `Assemble` has to come first, because `Awake` and nearly everything after it read
 * `services_` and `parts_` without a check. `Awake` then subscribes to the attempt and registers
 * the data manager's hooks, `Start` opens the home screen, and `OnDestroy` drops the
 * subscriptions.
 */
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
#include "game/ui/panels/FailEndlessPopup.h"
#include "game/ui/panels/FailPopup.h"
#include "game/ui/panels/HomeScreenPanel.h"
#include "game/ui/panels/StartUnlockDailyPopup.h"
#include "game/ui/panels/TutPanel.h"
#include "game/ui/panels/UnlockItemPopup.h"
#include "game/ui/panels/WinPanel.h"

namespace game {
namespace {

/// A whole number as typed: white space around it and one leading sign allowed.
bool ParseWholeNumber(std::string_view text, int32_t& out) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  // Empty or all-blank text has no first character to keep. Past this point the search for the
  // last one is sure to succeed.
  if (first == std::string_view::npos) return false;
  // With " 12 " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  // `from_chars` reads a minus sign but rejects a plus, so the plus is taken off by hand.
  if (text.front() == '+') text.remove_prefix(1);
  // A lone "+" is empty by now, and "++5" still starts with a plus; both are refused.
  if (text.empty() || text.front() == '+') return false;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that is no digit, so "12a" yields 12 with `end` on the
  // "a"; comparing `end` with the end of the text refuses it. A number too large for 32 bits sets
  // `error`.
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  // `out` is written on success alone; a refused text leaves the caller's value as it was.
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

// Looks at direct children only. A child with the right name but no BasePanel doesn't end the
// search, so a later child of the same name can still match.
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

// The mode is asked on each call, so the result shouldn't be kept across a change of mode.
HiddenObject* UIController::hiddenObject() const {
  return HalloweenController::IsOn() ? hlwHiddenObject.Get() : normalHiddenObject.Get();
}

void UIController::Assemble(const InterfaceServices& services, Parts parts) {
  services_.emplace(services);
  parts_ = std::move(parts);
}

void UIController::Awake() {
  Singleton<UIController>::Awake();
  FollowAttempt();
  services().data.SetInterfaceHooks(this);
  parts_.canvasScaler->matchWidthOrHeight = CanvasMatchFor(engine::Screen::width, engine::Screen::height);
  // Hides the input's parent rather than the input alone, so whatever else sits under that parent
  // disappears with it.
  parts_.levelInput->transform()->parent()->gameObject()->SetActive(false);
  parts_.setLvBtn->onClick.AddListener([this] { OnBtnSetLvClicked(); });
}

void UIController::FollowAttempt() {
  GameplayController& gc = services().attempt;
  // The controller goes with the scene, as we do; whichever goes first, no listener outlives us.
  attemptEvents_.push_back(gc.onAttemptStarted.Subscribe([this] { OnAttemptStarted(); }));
  attemptEvents_.push_back(gc.onTutorialPause.Subscribe([this](bool paused) { OnTutorialPause(paused); }));
  attemptEvents_.push_back(gc.onWon.Subscribe([this] { OnAttemptWon(); }));
  attemptEvents_.push_back(gc.onLost.Subscribe([this] { OnAttemptLost(); }));
}

void UIController::OnAttemptStarted() {
  engine::Transform* icon = parts_.startIcon->transform();
  Ultils::ShowBtn(icon);
  // The pop-in takes 0.2 + 0.1 s, so at normal time speed the icon rests at full size for about
  // 0.2 s before the pop-out starts; that takes 0.3 s more, and the icon is deactivated about 0.8
  // s after the start.
  engine::Tweens::DelayedCall(kStartIconSeconds, [icon = engine::Ref<engine::Transform>(icon)] {
    // The icon may be destroyed during the delay, hence the `Ref` and its test in place of a raw
    // pointer.
    if (icon) Ultils::HideBtn(icon.Get(), nullptr);
  });
}

void UIController::OnTutorialPause(bool paused) {
  if (paused) {
    parts_.tutPanel->Show();
  } else {
    parts_.tutPanel->Hide();
  }
}

void UIController::OnAttemptWon() { AsPanel(parts_.winPanel)->Show(); }

void UIController::OnAttemptLost() {
  // The mode is read when the loss arrives, not when the attempt started.
  const bool endless = services().attempt.Mode() == GameplayMode::Endless;
  (endless ? AsPanel(parts_.failEndlessPopup) : AsPanel(parts_.failPopup))->Show();
}

void UIController::Start() {
  AsPanel(parts_.homeScreenPanel)->Show();
  services().data.Rules().UpdateLevelUnlockItem();
  services().connectivity.StartCheckInternet();
}

// The data manager holds our hooks through a handle that reads as null once we are gone, and it
// may itself be gone first when the game shuts down: there is nothing to take back.
void UIController::OnDestroy() { attemptEvents_.clear(); }

// The badge is worked out afresh from the saved record, so a change to the collections has to be
// in the record before this is called.
void UIController::SetNotifiCollectionBtn() {
  parts_.homeScreenPanel->collectionBtn->SetNotifi(CollectionHasNews(services().data.Record().collections));
}

void UIController::SetNotifiDailyBtn() { parts_.homeScreenPanel->SetNotifiDailyBtn(); }

void UIController::ShowStartUnlockDailyPopup(const ItemData& item) { parts_.startUnlockDailyPopup->Show(item); }

engine::GameObject* UIController::ShowUnlockItemPopup(const ItemData& item) {
  UnlockItemPopup& popup = *parts_.unlockItemPopup;
  // Over whichever panel reveals the item, even one brought forward after the popup was built.
  popup.transform()->SetAsLastSibling();
  popup.Show(item);
  return popup.gameObject();
}

void UIController::SetNotifiEventBtn(bool isNotifi) { parts_.homeScreenPanel->SetNotifiEventBtn(isNotifi); }

void UIController::SetNotifiHlwEventBtn(bool isNotifi) { parts_.homeScreenPanel->SetNotifiHlwEventBtn(isNotifi); }

void UIController::OnBtnSetLvClicked() {
  services().sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  int32_t level = 0;
  if (!ParseWholeNumber(parts_.levelInput->text(), level)) return;
  // The level tables have no negative index.
  if (level < 0) return;
  // Stored before the load, so the reloaded scene finds the new level already in place. Level 0 is
  // accepted.
  services().data.Rules().SetNextLevel(level, false);
  engine::SceneManager::LoadScene(DataManager::kGameplayScene);
}

}  // namespace game
