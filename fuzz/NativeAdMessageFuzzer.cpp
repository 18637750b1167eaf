// The native-ad plugin's messages: any text sent as a fetched ad or as a paid impression is
// taken or dropped with a log line; a fetched ad adds at most one ad to the stock. A text read
// as a plain object in kept storage is one the JSON library reads as the same object.

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FlatJsonObject.h"
#include "engine/core/JsonWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzText.h"
#include "game/ads/AdsController.h"
#include "sdk/Services.h"
#include "sdk/analytics/FakeAnalytics.h"
#include "sdk/attribution/FakeAttribution.h"

namespace {

game::AdsController* Controller() {
  static game::AdsController* controller = [] {
    engine::Log::SetConsoleEnabled(false);
    static engine::Engine engine;
    sdk::Services::SetAttribution(std::make_shared<sdk::FakeAttribution>());
    sdk::Services::SetAnalytics(std::make_shared<sdk::FakeAnalytics>());
    engine::GameObject* go = engine::GameObject::Create("AdsController");
    go->SetActive(false);
    return go->AddComponent<game::AdsController>();
  }();
  return controller;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AdsController* controller = Controller();
  std::string text(fuzz::Text(data, size));
  static engine::FlatJsonObject plain;
  static engine::JsonWriter written;
  if (plain.Read(text)) {
    const auto library = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    FUZZ_REQUIRE(library.is_object());
    written.Clear();
    plain.WriteTo(written);
    FUZZ_REQUIRE(written.text() == library.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
  size_t before = controller->nativeAdDatas.size();
  controller->OnGetNativeAd(text);
  FUZZ_REQUIRE(controller->nativeAdDatas.size() <= before + 1);
  controller->nativeAdDatas.clear();
  controller->OnNativeAdRevenue(text);
  controller->OnCompleLoadNativeAd(text);
  return 0;
}
