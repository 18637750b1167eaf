/*
 * Sets up what the game needs before its first scene, in two steps that must run in order:
 * RegisterAll fills the registries and the data manager's loader hook, then
 * CreateLongLivedControllers creates the objects that use them. Each controller is assembled on an
 * inactive object and woken only when its fields are filled. The offline popup is built here too,
 * as a child of the connectivity check that shows it.
 */
#include "game/scenes/Bootstrap.h"

#include "engine/core/ReferenceScreen.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsSetup.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/objects/TemplateLibrary.h"
#include "game/platform/FirebaseController.h"
#include "game/platform/NoInternetCheck.h"
#include "game/platform/PlatformSetup.h"
#include "game/platform/PushNotification.h"
#include "game/data/Settings.h"
#include "game/platform/SoundController.h"
#include "game/scenes/GameInspector.h"
#include "game/scenes/GameLayers.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/UiBuild.h"

namespace game {

namespace {
// Builds an inactive object, lets `setUp` fill it, marks it to survive and wakes it.
template <class T, class SetUp>
T* LongLived(const char* name, SetUp setUp) {
  engine::GameObject* go = engine::GameObject::Create(name);
  // The object stays inactive while it is filled because activating it is what wakes T. Added to
  // an active object, T would wake before `setUp` had given it its sources, popup or settings.
  go->SetActive(false);
  T* c = go->AddComponent<T>();
  c->dontDestroyOnLoad = true;
  setUp(go, c);
  go->SetActive(true);
  return c;
}
// The popup that stays up while the game is offline: its own canvas above every panel, under the
// long-lived check so it survives scene loads.
constexpr int kPopupSortingOrder = 200;
constexpr engine::Color kVeilColor{0, 0, 0, 0.6f};
constexpr engine::Vec2 kBoxSize{900, 420};
constexpr engine::Color kBoxColor{0.16f, 0.14f, 0.24f, 1};
constexpr int kMessageFontSize = 56;
constexpr const char* kMessage = "No internet connection.\nPlease check your network.";
// The desktop's line on how to start without a network, in smaller type under the message.
constexpr float kHintHeight = 200;
constexpr float kHintMargin = 40;
constexpr int kHintFontSize = 30;
constexpr engine::Color kHintColor{0.8f, 0.8f, 0.9f, 1};

engine::GameObject* BuildNoInternetPopup(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("noInternetPopup", parent);
  // The popup's own inactive state keeps it hidden when LongLived activates the check's object
  // above it.
  root->SetActive(false);
  root->AddComponent<engine::CanvasScaler>()->referenceResolution = engine::ReferenceScreen::kSize;
  root->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
  engine::RectTransform* veil = ui_build::Stretched("veil", root->transform());
  veil->gameObject()->AddComponent<engine::Image>()->color = kVeilColor;  // takes the pointer
  const std::string& hint = NoInternetCheck::OfflineHint();
  // An empty hint takes no room: the box is then 420 high with the message in its middle. With a
  // hint it grows to 620.
  const float hintHeight = hint.empty() ? 0 : kHintHeight;
  engine::RectTransform* box = ui_build::Rect("box", root->transform(), {kBoxSize.x, kBoxSize.y + hintHeight});
  auto* boxImage = box->gameObject()->AddComponent<engine::Image>();
  boxImage->color = kBoxColor;
  // The box lets the pointer through, as the full-screen veil behind it already takes it.
  boxImage->raycastTarget = false;
  engine::RectTransform* message = ui_build::Rect("messageArea", box, kBoxSize);
  // With a hint, the message moves up by 100 and fills -110 to 310 of the box, measured from its
  // centre. The hint area, 200 high and centred at -210, fills the rest, from -310 to -110, so the
  // two meet without overlapping.
  message->anchoredPosition = {0, hintHeight / 2};
  ui_build::Label("message", message, kMessage, kMessageFontSize, engine::Color{1, 1, 1, 1});
  if (!hint.empty()) {
    engine::RectTransform* below = ui_build::Rect("hintArea", box, {kBoxSize.x - 2 * kHintMargin, kHintHeight});
    below->anchoredPosition = {0, -kBoxSize.y / 2};
    ui_build::Label("hint", below, hint, kHintFontSize, kHintColor);
  }
  return root;
}
}  // namespace

void Bootstrap::RegisterAll() {
  GameLayers::RegisterNames();
  TemplateLibrary::RegisterGameComponents();
  // This hook must be set before the data manager is created, since the manager loads while it
  // wakes.
  DataManager::loaders.templates = &TemplateLibrary::LoadFolder;
  GameplayScene::Register();
  LoadingScene::Register();
}

void Bootstrap::CreateLongLivedControllers() {
  // The data manager needs no set-up and comes first, so the controllers created after it can
  // already find it.
  LongLived<DataManager>("DataManager", [](engine::GameObject*, DataManager*) {});
  LongLived<SoundController>("SoundController", [](engine::GameObject* go, SoundController* s) {
    // Both sources sit on children of the controller's object, so they survive scene loads along
    // with it. Music and effects have separate sources, which lets the music be paused without
    // touching the effects.
    s->sourceBGM = engine::GameObject::Create("BGM", go->transform())->AddComponent<engine::AudioSource>();
    s->sourceSFX = engine::GameObject::Create("SFX", go->transform())->AddComponent<engine::AudioSource>();
  });
  LongLived<FirebaseController>("FirebaseController", [](engine::GameObject*, FirebaseController* f) {
    // The settings are applied inside the set-up step, so the controller wakes already configured.
    PlatformSetup::Configure(*f, Settings::Current());
  });
  AdsSetup::CreateController(Settings::Current().ads);
  LongLived<NoInternetCheck>("NoInternetCheck", [](engine::GameObject* go, NoInternetCheck* check) {
    check->noInternetPopup = BuildNoInternetPopup(go->transform());
  });
  // The Halloween track is offered: the home screen shows its switch and its event.
  LongLived<HalloweenController>("HalloweenController",
                                 [](engine::GameObject*, HalloweenController* hlw) { hlw->isHalloweenOn = true; });
  engine::GameObject* push = engine::GameObject::Create("PushNotification");
  // The steps of LongLived are repeated by hand here: inactive, configure, mark to survive,
  // activate. Activating earlier would wake the component without its settings.
  push->SetActive(false);
  PlatformSetup::Configure(*push->AddComponent<PushNotification>(), Settings::Current());
  engine::DontDestroyOnLoad(push);
  push->SetActive(true);
  GameInspector::Create();
}

}  // namespace game
