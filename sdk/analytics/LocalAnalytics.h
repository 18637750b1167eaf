#pragma once
// LocalAnalytics: the desktop analytics service. Each event is appended as one JSON line,
// {"event": name, "params": {name: value, ...}}, to a file (analytics.jsonl in the data
// directory), so a run's events can be read back or diffed. Each line is written from storage the
// service keeps into a file it keeps open: an event allocates nothing.

#include <filesystem>

#include "sdk/JsonLineFile.h"
#include "sdk/analytics/Analytics.h"

namespace sdk {

class LocalAnalytics : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  /// Appends to `file`, creating it and its folder on the first event.
  explicit LocalAnalytics(std::filesystem::path file);

  using Analytics::LogEvent;
  /// A file that cannot be written is logged once; the events are then dropped.
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  const std::filesystem::path& file() const { return file_.path(); }

 private:
  JsonLineFile file_;
};

}  // namespace sdk
