#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/platform/FirebaseController.h"
#include "sdk/Services.h"

namespace game {

void FirebaseController::InitRemoteConfig() {
  if (defaultParams.empty()) return;
  sdk::RemoteConfig* service = sdk::Services::remoteConfig();
  if (!service) {
    // Without the service the game runs on nothing remote; the ad controller must not wait.
    engine::Log::Error("Remote configuration service is not installed");
    GenerateKeys();
    return;
  }
  std::map<std::string, std::string> defaults;
  // If a key is listed twice, the later entry wins.
  for (const auto& item : defaultParams) defaults[item.key] = item.value;

  // The defaults complete on the service's worker thread, whatever their outcome; the fetch is
  // started from the main thread.
  engine::Engine* engine = &engine::Engine::Get();
  engine::Ref<FirebaseController> self(this);
  service->SetDefaultsAsync(std::move(defaults), [engine, self](bool) {
    // `self` is tested inside the posted task, because the controller may be destroyed before that
    // task runs.
    engine->Post([self] {
      if (self) self->FetchDataAsync();
    });
  });
}

void FirebaseController::FetchDataAsync() {
  sdk::RemoteConfig* service = sdk::Services::remoteConfig();
  if (!service) return;
  engine::Log::Info("FetchDataAsync");
  engine::Ref<FirebaseController> self(this);
  service->FetchAsync(0, [self] {
    if (self) self->FetchComplete();
  });
}

void FirebaseController::FetchComplete() {
  sdk::RemoteConfig* service = sdk::Services::remoteConfig();
  if (!service) return;
  engine::Log::Info("FetchComplete");
  switch (service->LastFetchStatus()) {
    case sdk::FetchStatus::Success: {
      engine::Ref<FirebaseController> self(this);
      // The activation result is ignored: the keys are generated either way.
      service->ActivateAsync([self](bool) {
        if (self) self->GenerateKeys();
      });
      break;
    }
    case sdk::FetchStatus::Failure:
      engine::Log::Error("Fetch failed!");
      GenerateKeys();
      break;
    case sdk::FetchStatus::Pending:
      engine::Log::Error("Fetch pending!");
      GenerateKeys();
      break;
  }
}

void FirebaseController::GenerateKeys() {
  if (keysGenerated) return;  // once per run: every key is added once
  if (sdk::RemoteConfig* service = sdk::Services::remoteConfig()) {
    for (const std::string& key : service->Keys()) {
      std::string value = service->GetString(key);
      engine::Log::Info("Firebase Remoteconfig - Add: " + key + " - " + value);
      remoteConfigs.emplace(key, std::move(value));
    }
  }
  // Called after the map is filled, so the handler can already read `remoteConfigs`.
  if (OnGeneratedKeys) OnGeneratedKeys();
  keysGenerated = true;
}

// Asks the service each time instead of reading `remoteConfigs`. Without a service the text is
// empty, which GetRemoteConfig turns into no value, not into `defaul`.
std::string FirebaseController::RemoteValue(const std::string& key) const {
  sdk::RemoteConfig* service = sdk::Services::remoteConfig();
  return service ? service->GetString(key) : std::string();
}

void FirebaseController::LogUnparsable(const std::string& key) const {
  // Read every frame by some callers: one line per value that does not read, not one per frame.
  std::string value = RemoteValue(key);
  auto logged = unparsableLogged_.find(key);
  if (logged != unparsableLogged_.end() && logged->second == value) return;
  unparsableLogged_[key] = value;
  engine::Log::Errorf("Remote value of {} is not JSON of the expected kind; using the default", key);
}

}  // namespace game
