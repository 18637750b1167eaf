/*
 * Builds the interface canvas and what stands on it, then wakes the controller that drives it. The
 * order matters: the canvas and an inactive controller come first, the services are looked up with
 * that controller, the pieces and panels are built under it, and Assemble hands it the finished
 * parts before it is switched on. The local builders make the start icon, the coin template and
 * the level setter, and either return the object or write it into the shared Parts. It all hangs
 * under one canvas object, which is what the failure path destroys.
 */
#include "game/scenes/GameplayCanvas.h"

#include <optional>
#include <string>

#include "engine/core/ReferenceScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameplayPanels.h"
#include "game/scenes/HintBannerBuilder.h"
#include "game/scenes/UiBuild.h"
#include "game/scenes/ScreenCovers.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/FailEndlessPopup.h"
#include "game/ui/panels/FailPopup.h"
#include "game/ui/panels/HomeScreenPanel.h"
#include "game/ui/panels/StartUnlockDailyPopup.h"
#include "game/ui/panels/TutPanel.h"
#include "game/ui/panels/UnlockItemPopup.h"
#include "game/ui/panels/WinPanel.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

constexpr const char* kCanvasName = "UICanvas";
constexpr const char* kControllerName = "UIController";

/// The start sign pops in low on the screen over the road, under the cat and clear of the
/// watcher: a green board with a tapping hand and its words.
constexpr const char* kStartIconSprite = "Gameplay/startIcon";
constexpr const char* kTapHandSprite = "Gameplay/tapHand";
constexpr Vec2 kStartIconAnchor{0.5f, 0};
// Counted from the middle of the parent's bottom edge, where the anchor lies, so the sign keeps
// its 330 units above that edge whatever the screen's height.
constexpr Vec2 kStartIconPosition{0, 330};
constexpr Vec2 kTapHandPosition{-150, 6};
constexpr Vec2 kStartWordsPosition{50, 0};
constexpr Vec2 kStartWordsSize{300, 120};
constexpr int kStartWordsFontSize = 64;
constexpr const char* kStartWords = "GO!";
constexpr engine::Color kStartWordsColor{1, 1, 1, 1};

constexpr const char* kCoinSprite = "Gameplay/coin";
constexpr Vec2 kCoinSize{80, 80};

/// The developer level setter sits in the top-left corner, under the top bar.
constexpr Vec2 kLevelSetterAnchor{0, 1};
// Anchor and pivot are both the top-left corner, so the setter's own corner lies 40 units right of
// the parent's and 260 below it.
constexpr Vec2 kLevelSetterPosition{40, -260};
// The width is the field, the gap and the button together: 240 + 20 + 160 = 420. Change one of
// them and this has to follow.
constexpr Vec2 kLevelSetterSize{420, 100};
constexpr Vec2 kLevelInputSize{240, 100};
constexpr Vec2 kSetLvBtnSize{160, 100};
constexpr float kSetterGap = 20;
constexpr int kSetterFontSize = 44;
constexpr engine::Color kFieldColor{1, 1, 1, 0.9f};
constexpr engine::Color kFieldTextColor{0.1f, 0.1f, 0.1f, 1};
constexpr engine::Color kPlaceholderColor{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kSetLvBtnColor{0.95f, 0.6f, 0.15f, 1};
constexpr const char* kPlaceholderText = "Level";
constexpr const char* kSetLvText = "Set";
/// Level numbers need no more digits than this.
constexpr int kLevelInputCharacters = 4;

GameObject* BuildStartIcon(engine::Transform* parent) {
  RectTransform* rt = ui_build::Rect("startIcon", parent, {});
  rt->anchorMin = rt->anchorMax = kStartIconAnchor;
  rt->anchoredPosition = kStartIconPosition;
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  image->sprite = engine::SpriteRegistry::Get(kStartIconSprite);
  // Taps pass through the sign's picture to whatever lies under it.
  image->raycastTarget = false;
  // The rect was made with no size, so it takes the sprite's, which must be set before this call.
  image->SetNativeSize();
  // The cast is unchecked and holds only as long as Picture builds its object with a
  // RectTransform.
  auto* hand = static_cast<RectTransform*>(ui_build::Picture("tapHand", rt, kTapHandSprite)->transform());
  hand->anchoredPosition = kTapHandPosition;
  RectTransform* words = ui_build::Rect("words", rt, kStartWordsSize);
  words->anchoredPosition = kStartWordsPosition;
  ui_build::DisplayLabel("text", words, kStartWords, kStartWordsFontSize, kStartWordsColor);
  rt->gameObject()->SetActive(false);
  return rt->gameObject();
}

GameObject* BuildGoldPrefab(engine::Transform* parent) {
  RectTransform* rt = ui_build::Rect("goldPrefab", parent, kCoinSize);
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  image->sprite = engine::SpriteRegistry::Get(kCoinSprite);
  image->raycastTarget = false;
  rt->gameObject()->SetActive(false);
  return rt->gameObject();
}

/// The setter's parent holds the field and its button, so hiding it hides both.
void BuildLevelSetter(engine::Transform* parent, UIController::Parts& parts) {
  RectTransform* setter = ui_build::Rect("levelSetter", parent, kLevelSetterSize);
  setter->anchorMin = setter->anchorMax = kLevelSetterAnchor;
  setter->pivot = kLevelSetterAnchor;
  setter->anchoredPosition = kLevelSetterPosition;

  RectTransform* fieldRect = ui_build::Rect("levelInput", setter, kLevelInputSize);
  // Field and button both hang from the middle of the setter's left edge, so their x positions
  // count from that edge and they stay centred in its height.
  fieldRect->anchorMin = fieldRect->anchorMax = fieldRect->pivot = {0, 0.5f};
  fieldRect->gameObject()->AddComponent<engine::Image>()->color = kFieldColor;
  auto* field = fieldRect->gameObject()->AddComponent<engine::InputField>();
  field->characterLimit = kLevelInputCharacters;
  // The two labels share the field's rect: one for the hint, one for what is typed, which starts
  // empty.
  field->placeholder = ui_build::Label("Placeholder", fieldRect, kPlaceholderText, kSetterFontSize, kPlaceholderColor);
  field->textComponent = ui_build::Label("Text", fieldRect, "", kSetterFontSize, kFieldTextColor);
  parts.levelInput = field;

  RectTransform* btnRect = ui_build::Rect("setLvBtn", setter, kSetLvBtnSize);
  btnRect->anchorMin = btnRect->anchorMax = btnRect->pivot = {0, 0.5f};
  btnRect->anchoredPosition = {kLevelInputSize.x + kSetterGap, 0};
  btnRect->gameObject()->AddComponent<engine::Image>()->color = kSetLvBtnColor;
  ui_build::Label("Text", btnRect, kSetLvText, kSetterFontSize, kFieldTextColor);
  parts.setLvBtn = btnRect->gameObject()->AddComponent<engine::Button>();
}

}  // namespace

bool BuildGameplayCanvas(GameObject* root) {
  GameObject* canvasObject = GameObject::CreateWith<RectTransform>(kCanvasName, root ? root->transform() : nullptr);
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  // The sizes and positions above are in units of this reference screen, not in pixels of the
  // device.
  scaler->referenceResolution = engine::ReferenceScreen::kSize;
  canvasObject->AddComponent<engine::Canvas>();

  // Built inactive so that the controller wakes with every field in place.
  RectTransform* controllerRect = ui_build::Stretched(kControllerName, canvasObject->transform());
  GameObject* controllerObject = controllerRect->gameObject();
  controllerObject->SetActive(false);
  auto* ui = controllerObject->AddComponent<UIController>();
  std::string missing;
  // The lookup takes the controller itself, so the canvas and the controller already exist when it
  // fails.
  const std::optional<InterfaceServices> services = InterfaceServices::Find(*ui, &missing);
  if (!services) {
    engine::Log::Error(InterfaceServices::FaultLine(missing));
    // Takes the controller down with the canvas. It was still inactive, so it never woke.
    engine::Destroy(canvasObject);
    return false;
  }
  UIController::Parts parts;
  parts.canvasScaler = scaler;
  BuildScreenCovers(controllerRect, *services);
  BuildHintBanner(controllerRect, *services);
  BuildLevelSetter(controllerRect, parts);
  parts.goldPrefab = BuildGoldPrefab(controllerRect);
  parts.startIcon = BuildStartIcon(controllerRect);
  const GameplayPanels panels = BuildGameplayPanels(controllerRect, *services);
  // Only these panels go to the controller directly. The struct is a local set of pointers, and
  // the panels not passed on live on in the tree under the controller.
  parts.homeScreenPanel = panels.home;
  parts.tutPanel = panels.tut;
  parts.winPanel = panels.win;
  parts.failPopup = panels.fail;
  parts.failEndlessPopup = panels.failEndless;
  parts.unlockItemPopup = panels.unlockItem;
  parts.startUnlockDailyPopup = panels.startUnlockDaily;
  // parts is moved from here, so it has to be complete before this line.
  ui->Assemble(*services, std::move(parts));
  controllerObject->SetActive(true);
  return true;
}

}  // namespace game
