#pragma once
// Analytics: the analytics service the game reports its events to.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

class Analytics {
 public:
  virtual ~Analytics() = default;

  /// Records one event with its parameters. Names and values go as given: nothing is queued,
  /// renamed or validated. Main thread.
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;

  void LogEvent(const std::string& name) { LogEvent(name, std::vector<AnalyticsParameter>{}); }
  void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
    LogEvent(name, {{parameter, value}});
  }
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    LogEvent(name, {{parameter, value}});
  }
};

}  // namespace sdk
