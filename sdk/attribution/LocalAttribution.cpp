/*
 * Writes the start and the revenue records as JSON lines, both through Append, which opens,
 * appends to and closes the file within one call.
 */
#include "sdk/attribution/LocalAttribution.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace sdk {

using Json = nlohmann::ordered_json;

LocalAttribution::LocalAttribution(std::filesystem::path file) : file_(std::move(file)) {}

// The template's body can stay in this file because Append is private and its callers are the two
// methods below.
template <class J>
void LocalAttribution::Append(const J& line) {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  std::ofstream out(file_, std::ios::app);
  // Invalid UTF-8 becomes the replacement character; the default handler would throw out of the
  // call.
  out << line.dump(-1, ' ', false, J::error_handler_t::replace) << '\n';
  // Flushed before the test so that a failed write already shows in the stream's state.
  out.flush();
  if (!out && !failureLogged_) {
    failureLogged_ = true;
    engine::Log::Errorf("Attribution: cannot write {}; records are dropped", file_.string());
  }
}

void LocalAttribution::Start(const AttributionConfig& config) {
  started_ = true;
  Append(Json{{"event", "start"},
              {"appToken", MaskToken(config.appToken)},
              {"environment", AttributionEnvironmentName(config.environment)},
              {"logLevel", AttributionLogLevelName(config.logLevel)}});
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& revenue) {
  Append(Json{{"event", "ad_revenue"},
              {"source", revenue.source},
              {"revenue", revenue.revenue},
              {"currency", revenue.currency},
              {"network", revenue.adRevenueNetwork},
              {"adUnit", revenue.adRevenueUnit},
              {"placement", revenue.adRevenuePlacement}});
}

}  // namespace sdk
