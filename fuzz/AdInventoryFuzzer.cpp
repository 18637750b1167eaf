// The ad inventory: any inventory text reads or is refused with a reason, and one that reads
// holds only values the ad network can run on.

#include <cmath>

#include "fuzz/FuzzText.h"
#include "sdk/ads/AdInventory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<sdk::AdInventory> inventory = sdk::AdInventory::Parse(fuzz::Text(data, size), &error);
  FUZZ_REQUIRE(inventory || !error.empty());
  if (inventory) {
    FUZZ_REQUIRE(!inventory->ads.empty());
    FUZZ_REQUIRE(inventory->fillRate >= 0 && inventory->fillRate <= 1);
    FUZZ_REQUIRE(inventory->bannerRefreshSeconds > 0 && std::isfinite(inventory->countdownSeconds));
    for (const sdk::HouseAd& ad : inventory->ads) FUZZ_REQUIRE(std::isfinite(ad.revenue) && ad.revenue >= 0);
  }
  return 0;
}
