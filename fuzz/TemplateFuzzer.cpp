// The road-object template builder: any template file builds or is refused with a reason,
// never a thrown exception.

#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzText.h"
#include "game/objects/TemplateLibrary.h"
#include "game/scenes/GameLayers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* engine = [] {
    engine::Log::SetConsoleEnabled(false);
    game::GameLayers::RegisterNames();
    game::TemplateLibrary::RegisterGameComponents();
    return new engine::Engine();
  }();
  std::optional<nlohmann::json> j = engine::JsonReader::Parse(fuzz::Text(data, size));
  if (!j) return 0;
  std::string error;
  engine::GameObject* built = game::TemplateLibrary::FromJson(*j, &error);
  FUZZ_REQUIRE(built || !error.empty());
  if (built) engine::Destroy(built);
  engine->Frame(0);
  return 0;
}
