/*
 * Records the service's start and each ad impression's revenue as JSON lines, every record built
 * between the file's Begin and End. The two calls are independent: started_ is set by one and not
 * consulted by the other.
 */
#include "sdk/attribution/LocalAttribution.h"

namespace sdk {

LocalAttribution::LocalAttribution(std::filesystem::path file) : file_(std::move(file), "Attribution", "records") {}

// A repeated start is not filtered out: it adds another record. The token goes through MaskToken
// before it reaches the writer.
void LocalAttribution::Start(const AttributionConfig& config) {
  started_ = true;
  file_.Begin()
      .BeginObject()
      .Key("event")
      .String("start")
      .Key("appToken")
      .String(MaskToken(config.appToken))
      .Key("environment")
      .String(AttributionEnvironmentName(config.environment))
      .Key("logLevel")
      .String(AttributionLogLevelName(config.logLevel))
      .EndObject();
  file_.End();
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& revenue) {
  file_.Begin()
      .BeginObject()
      .Key("event")
      .String("ad_revenue")
      .Key("source")
      .String(revenue.source)
      .Key("revenue")
      .Number(revenue.revenue)
      .Key("currency")
      .String(revenue.currency)
      .Key("network")
      .String(revenue.adRevenueNetwork)
      .Key("adUnit")
      .String(revenue.adRevenueUnit)
      .Key("placement")
      .String(revenue.adRevenuePlacement)
      .EndObject();
  file_.End();
}

}  // namespace sdk
