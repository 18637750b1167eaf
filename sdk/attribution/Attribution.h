#pragma once
// Attribution: the attribution service, started once with the app's token and told of every
// paid ad impression.

#include <string>
#include <string_view>

namespace sdk {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

const char* AttributionEnvironmentName(AttributionEnvironment environment);
const char* AttributionLogLevelName(AttributionLogLevel level);
/// "sandbox"/"production" and "verbose" ... "suppress"; false for other text.
bool ParseAttributionEnvironment(std::string_view text, AttributionEnvironment& out);
bool ParseAttributionLogLevel(std::string_view text, AttributionLogLevel& out);

/// A token as it may be logged or stored: its last four characters, the rest as asterisks.
std::string MaskToken(std::string_view token);

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
};

struct AdRevenue {
  /// Which mediation reported it.
  std::string source;
  double revenue = 0;
  std::string currency;
  std::string adRevenueNetwork;
  std::string adRevenueUnit;
  std::string adRevenuePlacement;
};

class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void Start(const AttributionConfig& config) = 0;
  virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace sdk
