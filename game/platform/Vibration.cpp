/*
 * Drops a vibration request when a data manager's record has vibrations off; otherwise traces it
 * first, then sends it if a vibration service exists.
 */
#include "game/platform/Vibration.h"

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "game/data/DataManager.h"
#include "sdk/Services.h"

namespace game {

void Vibration::Vibrate(std::int64_t milliseconds) {
  DataManager* dm = DataManager::Instance();
  if (dm && !dm->Record().vibrations) return;
  engine::Trace::EmitWith("vibrate", [&] { return engine::Trace::Fields{{"ms", milliseconds}}; });
  if (sdk::Vibrator* vibrator = sdk::Services::vibrator()) vibrator->Vibrate(milliseconds);
}

}  // namespace game
