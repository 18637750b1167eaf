#pragma once
// NativeAdPlugin: the native-ad plugin. The game calls it by these operations; it answers with
// messages (an operation name and one string argument) sent to the scene object named by
// SetReceiver, delivered on the main thread as engine messages:
//   "OnGetGAID"             the advertising id, after OnSetGAID
//   "OnGetNativeAd"         the JSON of one fetched ad ({"id", "title", "advertiser", "body", "cta",
//                           "rating", "icon", "img"}), zero or more per load
//   "OnCompleLoadNativeAd"  "True" or "False" when a load request has finished
//   "OnNativeAdRevenue"     the JSON of a paid impression, with the ad-information keys
//                           ("adUnitId", "adFormat", "networkName", "networkPlacement", "placement",
//                           "creativeId", "revenue", "revenuePrecision", "dspName",
//                           "latencyMillis", "waterfallInfo")

#include <string>

namespace sdk {

class NativeAdPlugin {
 public:
  static constexpr const char* kOnGetGAID = "OnGetGAID";
  static constexpr const char* kOnGetNativeAd = "OnGetNativeAd";
  static constexpr const char* kOnCompleLoadNativeAd = "OnCompleLoadNativeAd";
  static constexpr const char* kOnNativeAdRevenue = "OnNativeAdRevenue";

  virtual ~NativeAdPlugin() = default;

  /// The name of the scene object the plugin's messages go to.
  virtual void SetReceiver(const std::string& objectName) = 0;

  // The plugin's methods, by their names on the device.
  virtual void onSetGAID() = 0;
  virtual void initializePlugin(const std::string& unitId, int screenHeight) = 0;
  virtual void loadNativeAd() = 0;
  /// Shows the ad as a card at a screen position in pixels, origin at the bottom-left corner.
  virtual void showNativeAd(int id, float x, float y, const std::string& layout) = 0;
  virtual void performClickNativeAd(int id) = 0;
  virtual void removeUsedNativeAd(int id) = 0;
};

}  // namespace sdk
