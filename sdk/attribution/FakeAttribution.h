#pragma once
// FakeAttribution: the test double of the attribution service; it keeps the start and every
// revenue record.

#include <optional>
#include <vector>

#include "sdk/attribution/Attribution.h"

namespace sdk {

class FakeAttribution : public Attribution {
 public:
  void Start(const AttributionConfig& config) override {
    ++starts;
    config_ = config;
  }
  void TrackAdRevenue(const AdRevenue& revenue) override { revenues.push_back(revenue); }

  const std::optional<AttributionConfig>& config() const { return config_; }
  int starts = 0;
  std::vector<AdRevenue> revenues;

 private:
  std::optional<AttributionConfig> config_;
};

}  // namespace sdk
