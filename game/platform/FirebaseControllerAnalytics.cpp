/*
 * Sends named events to the analytics service. The shorter TrackEvent overloads wrap their
 * arguments into a parameter list and end in the last one, which traces the event and then logs
 * it.
 */
#include "engine/core/Trace.h"
#include <nlohmann/json.hpp>

#include "game/platform/FirebaseController.h"
#include "sdk/Services.h"

namespace game {

void FirebaseController::TrackEvent(const std::string& eventName) { TrackEvent(eventName, {}); }

void FirebaseController::TrackEvent(const std::string& eventName, const std::string& parameterName,
                                    int32_t parameterValue) {
  TrackEvent(eventName, {{parameterName, std::int64_t{parameterValue}}});
}

void FirebaseController::TrackEvent(const std::string& eventName, const std::string& parameterName,
                                    const std::string& parameterValue) {
  TrackEvent(eventName, {{parameterName, parameterValue}});
}

void FirebaseController::TrackEvent(const std::string& eventName,
                                    const std::vector<sdk::AnalyticsParameter>& parameters) {
  engine::Trace::EmitWith("analytics", [&] {
    engine::Trace::Fields params = engine::Trace::Fields::object();
    // Parameters sharing a name collapse to the last one in the trace, while the service still
    // receives the full list.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    return engine::Trace::Fields{{"name", eventName}, {"params", params}};
  });
  // Comes after the trace call, so that call is made even when no service is installed.
  if (sdk::Analytics* analytics = sdk::Services::analytics()) analytics->LogEvent(eventName, parameters);
}

}  // namespace game
