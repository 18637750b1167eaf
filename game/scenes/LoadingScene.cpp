/*
 * Assembles the scene's objects from constants when the scene manager runs the builder registered
 * under kName. Build goes from the camera to a scaled canvas, hangs the pictures and labels under
 * it, and ends with the controller object that will animate them. The fill image and the icon are
 * the two pieces shared with that controller; everything else stays as it is placed here.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceScreen.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/LoadingScenceController.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/UIController.h"

namespace game {
namespace {
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

constexpr engine::Color kNightColor{0.08f, 0.06f, 0.16f, 1};
constexpr const char* kTitle = "tiptoe";
constexpr Vec2 kTitlePosition{0, 420};
constexpr Vec2 kTitleSize{900, 260};
constexpr int kTitleFontSize = 190;
constexpr engine::Color kTitleColor{1.0f, 0.84f, 0.45f, 1};
constexpr const char* kHint = "Hold to stop. Let go to run.";
constexpr Vec2 kHintPosition{0, 250};
constexpr Vec2 kHintSize{900, 90};
constexpr int kHintFontSize = 54;
constexpr engine::Color kHintColor{0.85f, 0.82f, 1.0f, 1};
constexpr Vec2 kBarPosition{0, -560};
/// The cat rides just above the bar's filled edge.
constexpr float kIconLift = 70;
constexpr const char* kLoadingText = "Loading...";
constexpr Vec2 kLoadingTextPosition{0, -660};
constexpr Vec2 kLoadingTextSize{600, 80};
constexpr int kLoadingFontSize = 48;

void BuildCamera() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->backgroundColor = kNightColor;
}

// Returns the rectangle it moved, so a text box can be created, placed and passed as a label's
// parent in one expression.
RectTransform* Placed(RectTransform* rect, Vec2 position) {
  rect->anchoredPosition = position;
  return rect;
}

}  // namespace

void LoadingScene::Register() { engine::SceneManager::Register(kName, &LoadingScene::Build); }

void LoadingScene::Build() {
  BuildCamera();
  GameObject* canvasObject = GameObject::CreateWith<RectTransform>("LoadingCanvas");
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = engine::ReferenceScreen::kSize;
  // The match is worked out once, from the screen's size at build time, with the same function the
  // interface controller offers, so both canvases can follow one scaling rule.
  scaler->matchWidthOrHeight = UIController::CanvasMatchFor(engine::Screen::width, engine::Screen::height);
  canvasObject->AddComponent<engine::Canvas>();
  engine::Transform* canvas = canvasObject->transform();

  engine::Image* backdrop = ui_build::Picture("backdrop", canvas, "Loading/backdrop");
  RectTransform* backdropRect = backdrop->rectTransform();
  // Anchors on the parent's opposite corners with no size difference stretch the picture over the
  // canvas, replacing the sprite's own size whatever the screen's shape.
  backdropRect->anchorMin = {0, 0};
  backdropRect->anchorMax = {1, 1};
  backdropRect->sizeDelta = {0, 0};

  ui_build::Label("title", Placed(ui_build::Rect("titleBox", canvas, kTitleSize), kTitlePosition), kTitle,
                  kTitleFontSize, kTitleColor);
  ui_build::Label("hint", Placed(ui_build::Rect("hintBox", canvas, kHintSize), kHintPosition), kHint, kHintFontSize,
                  kHintColor);

  // The fill and the icon are children of this background, so kBarPosition moves the three
  // together.
  engine::Image* barBg = ui_build::Picture("loadingBar", canvas, "Loading/barBg");
  Placed(barBg->rectTransform(), kBarPosition);
  engine::Image* fill = ui_build::Picture("loadingScenceBar", barBg->transform(), "Loading/barFill");
  // As a horizontally filled image, it shows progress through fillAmount while its rectangle keeps
  // its full width. The controller relies on that width to place the icon.
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillAmount = 0;
  engine::Image* icon = ui_build::Picture("loadingIcon", barBg->transform(), "Loading/catIcon");
  RectTransform* iconRect = icon->rectTransform();
  // Anchored at the bar's left end, so its anchored x is the distance along the bar.
  iconRect->anchorMin = iconRect->anchorMax = {0, 0.5f};
  // The controller later rewrites x alone, so the lift given here lasts for the whole animation.
  // The starting x of 0 matches the empty fill.
  iconRect->anchoredPosition = {0, kIconLift};
  ui_build::Label("loadingText",
                  Placed(ui_build::Rect("loadingTextBox", canvas, kLoadingTextSize), kLoadingTextPosition),
                  kLoadingText, kLoadingFontSize, kHintColor);

  GameObject* controllerObject = GameObject::Create("LoadingScenceController");
  // The object stays inactive while the component is added and its references are set, because
  // DrawBar skips a missing bar or icon. Activating it comes last and lets the controller start
  // with both in place.
  controllerObject->SetActive(false);
  auto* controller = controllerObject->AddComponent<LoadingScenceController>();
  controller->loadingScenceBar = fill;
  controller->loadingIcon = iconRect;
  controllerObject->SetActive(true);
}

}  // namespace game
