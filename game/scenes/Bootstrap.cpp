#include "game/scenes/Bootstrap.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/objects/TemplateLibrary.h"
#include "game/platform/FirebaseController.h"
#include "game/platform/NoInternetCheck.h"
#include "game/platform/PlatformSetup.h"
#include "game/platform/PushNotification.h"
#include "game/platform/Settings.h"
#include "game/platform/SoundController.h"
#include "game/scenes/GameLayers.h"
#include "game/scenes/GameplayScene.h"

namespace game {

namespace {
// Builds an inactive object, lets `setUp` fill it, marks it to survive and wakes it.
template <class T, class SetUp>
T* LongLived(const char* name, SetUp setUp) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  T* c = go->AddComponent<T>();
  c->dontDestroyOnLoad = true;
  setUp(go, c);
  go->SetActive(true);
  return c;
}
}  // namespace

void Bootstrap::RegisterAll() {
  GameLayers::RegisterNames();
  TemplateLibrary::RegisterGameComponents();
  DataManager::loaders.templates = &TemplateLibrary::LoadFolder;
  GameplayScene::Register();
}

void Bootstrap::CreateLongLivedControllers() {
  LongLived<DataManager>("DataManager", [](engine::GameObject*, DataManager*) {});
  LongLived<SoundController>("SoundController", [](engine::GameObject* go, SoundController* s) {
    s->sourceBGM = engine::GameObject::Create("BGM", go->transform())->AddComponent<engine::AudioSource>();
    s->sourceSFX = engine::GameObject::Create("SFX", go->transform())->AddComponent<engine::AudioSource>();
  });
  LongLived<FirebaseController>("FirebaseController", [](engine::GameObject*, FirebaseController* f) {
    PlatformSetup::Configure(*f, Settings::Current());
  });
  LongLived<NoInternetCheck>("NoInternetCheck", [](engine::GameObject*, NoInternetCheck*) {});
  LongLived<HalloweenController>("HalloweenController", [](engine::GameObject*, HalloweenController*) {});
  engine::GameObject* push = engine::GameObject::Create("PushNotification");
  push->SetActive(false);
  PlatformSetup::Configure(*push->AddComponent<PushNotification>(), Settings::Current());
  engine::DontDestroyOnLoad(push);
  push->SetActive(true);
}

}  // namespace game
