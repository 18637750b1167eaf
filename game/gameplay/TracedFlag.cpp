/*
 * Stores a changed value before tracing it, and emits nothing when the flag already holds that
 * value.
 */
#include "game/gameplay/TracedFlag.h"

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

namespace game {

TracedFlag& TracedFlag::operator=(bool value) {
  if (value != value_) {
    value_ = value;
    engine::Trace::EmitWith("state", [&] { return engine::Trace::Fields{{"flag", name_}, {"value", value_}}; });
  }
  return *this;
}

}  // namespace game
