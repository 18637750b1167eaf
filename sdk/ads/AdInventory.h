#pragma once
// AdInventory: the house ads the desktop ad services serve (ads for the game itself) and how the
// local network behaves: how long a load takes, how often it fills, how long a full-screen ad
// counts down. Read from content/ads/inventory.json:
//
//   {"startSeconds": 0.5, "latencySeconds": 1.0, "fillRate": 0.9, "seed": 7,
//    "countdownSeconds": 5, "rewardedCountdownSeconds": 15, "bannerRefreshSeconds": 30,
//    "ads": [{"sprite": "Ads/HouseCat", "headline": "...", "network": "...", "revenue": 0.012,
//             "advertiser": "...", "body": "...", "cta": "...", "rating": 4.5,
//             "icon": "Ads/HouseIcon", "link": "https://..."}]}
//
// Full-screen ads and the banner use the picture, headline, network and revenue; native ads use
// every field.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct HouseAd {
  /// The creative: a sprite path under content/sprites.
  std::string sprite;
  std::string headline;
  std::string network;
  /// US dollars per impression.
  double revenue = 0;
  std::string advertiser;
  std::string body;
  std::string cta;
  double rating = 0;
  std::string icon;
  /// Opened when a native ad is clicked.
  std::string link;
};

struct AdInventory {
  static constexpr const char* kResource = "ads/inventory";
  /// The longest any wait or countdown of the local network may last.
  static constexpr double kMaxSeconds = 3600;
  /// A banner pays one impression per refresh: less than a second apart would pay every frame.
  static constexpr double kMinBannerRefreshSeconds = 1;
  /// US dollars per impression, far above any real one.
  static constexpr double kMaxRevenue = 100;
  static constexpr double kMaxRating = 5;

  float startSeconds = 0.5f;
  float latencySeconds = 1.0f;
  /// The share of loads that fill, 0 to 1.
  float fillRate = 1.0f;
  std::uint32_t seed = 1;
  float countdownSeconds = 5;
  float rewardedCountdownSeconds = 15;
  float bannerRefreshSeconds = 30;
  std::vector<HouseAd> ads;

  /// The inventory in `text`; nullopt, with every fault in `error` ("fillRate: 2 is outside 0 to
  /// 1; ads[0].sprite: missing"), when it is not a JSON object, holds no ad, or a field is of the
  /// wrong kind or outside its range. Absent fields keep their defaults. Content-check and the
  /// game's start both refuse what this refuses.
  static std::optional<AdInventory> Parse(std::string_view text, std::string* error = nullptr);
  /// The inventory resource; a missing or malformed file is logged and gives an empty inventory,
  /// with which every load fails for want of fill.
  static AdInventory Load(std::string_view resource = kResource);
};

}  // namespace sdk
