#pragma once
// FakeAnalytics: the test double of the analytics service; it keeps every event in order.

#include <string_view>

#include "sdk/analytics/Analytics.h"

namespace sdk {

struct LoggedEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

class FakeAnalytics : public Analytics {
 public:
  using Analytics::LogEvent;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
    events_.push_back({name, parameters});
  }

  const std::vector<LoggedEvent>& events() const { return events_; }
  int Count(std::string_view name) const {
    int n = 0;
    for (const auto& e : events_) n += e.name == name;
    return n;
  }
  void Clear() { events_.clear(); }

 private:
  std::vector<LoggedEvent> events_;
};

}  // namespace sdk
