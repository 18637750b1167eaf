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
#include "game/ui/panels/TutPanel.h"

namespace game {
namespace {

/// Screens wider than 9:16 keep the reference height; 9:16 and taller keep the width.
constexpr float kWidestWidthMatchedAspect = 9.0f / 16.0f;
constexpr float kMatchWidth = 0;
constexpr float kMatchHeight = 1;

/// A live panel through the panel contract, for panels whose own class this file does not see.
template <class Panel>
BasePanel* AsPanel(const engine::Ref<Panel>& ref) {
  if (!ref) return nullptr;
  return dynamic_cast<BasePanel*>(const_cast<engine::Object*>(ref.RawObject()));
}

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

float UIController::CanvasMatchFor(int screenWidth, int screenHeight) {
  if (screenHeight <= 0) return kMatchWidth;
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  return aspect > kWidestWidthMatchedAspect ? kMatchHeight : kMatchWidth;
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
  auto follow = [this](auto& event, auto handler) {
    const int id = event.Add(std::move(handler));
    unsubscribe_.push_back([this, &event, id] {
      if (attempt_) event.Remove(id);
    });
  };
  follow(gc->onAttemptStarted, [this] { OnAttemptStarted(); });
  follow(gc->onTutorialPause, [this](bool paused) { OnTutorialPause(paused); });
  follow(gc->onWon, [this] { OnAttemptWon(); });
  follow(gc->onLost, [this] { OnAttemptLost(); });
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
  for (auto& drop : unsubscribe_) drop();
  unsubscribe_.clear();
  // A newer controller may have registered already; only our own registration goes.
  if (_instance.Get() != this) return;
  if (DataManager* dm = DataManager::Instance()) dm->SetInterfaceHooks(nullptr);
}

// The three requests below land on panels that are not built yet (the home screen with its
// collection and daily buttons, the daily unlock popup); until they exist there is nothing to show.
// The collection badge then is `CollectionHasNews(playerData.collections)` on the home screen's
// collection button.
void UIController::SetNotifiCollectionBtn() {}

void UIController::SetNotifiDailyBtn() {}

void UIController::ShowStartUnlockDailyPopup(const ItemData&) {}

void UIController::OnBtnSetLvClicked() {
  if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(SoundController::BTN_TAP);
  if (!levelInput) return;
  int32_t level = 0;
  if (!ParseWholeNumber(levelInput->text(), level)) return;
  // The level tables have no negative index.
  if (level < 0) return;
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  dm->SetCurLevel(level);
  engine::SceneManager::LoadScene(DataManager::kGameplayScene);
}

}  // namespace game
