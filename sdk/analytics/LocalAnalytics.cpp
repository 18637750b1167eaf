/*
 * Turns each event into one JSON line and appends it, opening the file anew on each call so that
 * no buffered text outlives it.
 */
#include "sdk/analytics/LocalAnalytics.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace sdk {

LocalAnalytics::LocalAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // The visit keeps each value's type: the integer 7 is written as 7, the string as "7". A
  // repeated name keeps its last value.
  for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  nlohmann::ordered_json line = {{"event", name}, {"params", params}};

  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  std::ofstream out(file_, std::ios::app);
  out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  out.flush();
  if (!out && !failureLogged_) {
    failureLogged_ = true;
    engine::Log::Errorf("Analytics: cannot write {}; events are dropped", file_.string());
  }
}

}  // namespace sdk
