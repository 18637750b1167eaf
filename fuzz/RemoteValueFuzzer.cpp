// The remote values: any fetched (or cached) document reads or is ignored, and every value it
// holds reads as the game's two keys read it, or gives the caller's default.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzText.h"
#include "game/platform/FirebaseController.h"
#include "game/platform/RemoteConfigValue.h"
#include "sdk/Services.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"

namespace {

/// The pacing record of "AdConfigParam" as the ad controller reads it.
struct Pacing {
  int32_t interGap = 25;
  int32_t appOpenGap = 20;
  template <class Self, class Visitor>
  static void VisitFields(Self& self, Visitor&& visit) {
    visit("interGap", self.interGap);
    visit("appOpenGap", self.appOpenGap);
  }
};

game::FirebaseController* Controller() {
  static game::FirebaseController* controller = [] {
    engine::Log::SetConsoleEnabled(false);
    static engine::Engine engine;
    engine::GameObject* go = engine::GameObject::Create("FirebaseController");
    go->SetActive(false);
    return go->AddComponent<game::FirebaseController>();
  }();
  return controller;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::FirebaseController* controller = Controller();
  static const std::filesystem::path cache =
      std::filesystem::temp_directory_path() / ("tiptoe-fuzz-remote-" + std::to_string(::getpid()) + ".json");
  std::ofstream(cache, std::ios::binary | std::ios::trunc) << fuzz::Text(data, size);
  auto service = std::make_shared<sdk::LocalRemoteConfig>("", cache);
  sdk::Services::SetRemoteConfig(service);
  for (const std::string& key : service->Keys()) {
    controller->GetRemoteConfig<Pacing>(key);
    controller->GetRemoteConfig<std::vector<std::string>>(key);
  }
  sdk::Services::SetRemoteConfig(nullptr);
  return 0;
}
