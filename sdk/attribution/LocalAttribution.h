#pragma once
// LocalAttribution: the desktop attribution service. Its start and every ad-revenue record are
// appended as JSON lines to a file (attribution.jsonl in the data directory):
//   {"event": "start", "appToken": "********abcd", "environment": "sandbox", "logLevel": "info"}
//   {"event": "ad_revenue", "source": ..., "revenue": ..., "currency": ..., "network": ...,
//    "adUnit": ..., "placement": ...}
// The app token is a secret: the file keeps only its last four characters. Each line is written
// from storage the service keeps into a file it keeps open: a record allocates nothing.

#include <filesystem>

#include "sdk/JsonLineFile.h"
#include "sdk/attribution/Attribution.h"

namespace sdk {

class LocalAttribution : public Attribution {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";

  explicit LocalAttribution(std::filesystem::path file);

  void Start(const AttributionConfig& config) override;
  /// Records are written whether or not the service was started, as the real one queues them.
  void TrackAdRevenue(const AdRevenue& revenue) override;

  bool started() const { return started_; }
  const std::filesystem::path& file() const { return file_.path(); }

 private:
  JsonLineFile file_;
  bool started_ = false;
};

}  // namespace sdk
