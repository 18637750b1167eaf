#pragma once
// FakeNativeAdPlugin: the test double of the native-ad plugin. It records every call as a line
// ("showNativeAd 3 540 960 w25") and sends nothing: tests deliver the plugin's messages
// themselves.

#include <string>
#include <vector>

#include <fmt/format.h>

#include "sdk/nativead/NativeAdPlugin.h"

namespace sdk {

class FakeNativeAdPlugin : public NativeAdPlugin {
 public:
  void SetReceiver(const std::string& objectName) override { receiver = objectName; }
  void onSetGAID() override { calls.push_back("onSetGAID"); }
  void initializePlugin(const std::string& unitId, int screenHeight) override {
    calls.push_back(fmt::format("initializePlugin {} {}", unitId, screenHeight));
  }
  void loadNativeAd() override { calls.push_back("loadNativeAd"); }
  void showNativeAd(int id, float x, float y, const std::string& layout) override {
    calls.push_back(fmt::format("showNativeAd {} {} {} {}", id, x, y, layout));
  }
  void performClickNativeAd(int id) override { calls.push_back(fmt::format("performClickNativeAd {}", id)); }
  void removeUsedNativeAd(int id) override { calls.push_back(fmt::format("removeUsedNativeAd {}", id)); }

  /// How many calls begin with `prefix`.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }

  std::string receiver;
  std::vector<std::string> calls;
};

}  // namespace sdk
