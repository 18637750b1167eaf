#pragma once
// FakeAdMediation: the test double of the ad-mediation service. It records every call and sends
// no event by itself: the test decides what the network answers (a load filled or failed, the ad
// shown, rewarded, closed or failed to display, revenue paid) and when. Readiness is what the
// test set or what a filled load made.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ads/AdMediation.h"

namespace sdk {

class FakeAdMediation : public AdMediation {
 public:
  struct Call {
    std::string op;  ///< "load", "show", "createBanner", "bannerExtra", "showBanner", "hideBanner", "destroyBanner"
    AdFormat format;
    std::string unit;
  };

  void Initialize(std::function<void()> started) override {
    ++initializeCalls;
    started_ = std::move(started);
  }
  void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) override { testDeviceIds = ids; }
  void SetHandlers(AdFormat format, AdHandlers handlers) override { handlers_[format] = std::move(handlers); }
  void Load(AdFormat format, const std::string& unit) override { calls.push_back({"load", format, unit}); }
  bool IsReady(AdFormat format, const std::string& unit) const override { return ready_.count({format, unit}) > 0; }
  void Show(AdFormat format, const std::string& unit) override {
    calls.push_back({"show", format, unit});
    ready_.erase({format, unit});
  }
  void CreateBanner(const std::string& unit, BannerPosition) override {
    calls.push_back({"createBanner", AdFormat::Banner, unit});
  }
  void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override {
    calls.push_back({"bannerExtra", AdFormat::Banner, unit});
    bannerExtras[key] = value;
  }
  void ShowBanner(const std::string& unit) override { calls.push_back({"showBanner", AdFormat::Banner, unit}); }
  void HideBanner(const std::string& unit) override { calls.push_back({"hideBanner", AdFormat::Banner, unit}); }
  void DestroyBanner(const std::string& unit) override { calls.push_back({"destroyBanner", AdFormat::Banner, unit}); }
  void ShowMediationDebugger() override { ++mediationDebuggerCalls; }
  void ShowCreativeDebugger() override { ++creativeDebuggerCalls; }

  // The network's answers, sent when the test says.
  /// Finishes the SDK's start.
  void Start() {
    if (auto started = std::move(started_)) started();
  }
  bool started() const { return static_cast<bool>(started_); }
  void SetReady(AdFormat format, const std::string& unit, bool ready) {
    if (ready)
      ready_.insert({format, unit});
    else
      ready_.erase({format, unit});
  }
  /// A load filled: the unit is ready, then `loaded` is sent.
  void Loaded(AdFormat format, const std::string& unit) {
    if (format != AdFormat::Banner) SetReady(format, unit, true);
    if (const auto& h = handlers_[format].loaded) h(unit, InfoFor(format, unit));
  }
  void LoadFailed(AdFormat format, const std::string& unit) {
    if (const auto& h = handlers_[format].loadFailed) h(unit, AdError{204, "No fill"});
  }
  void DisplayFailed(AdFormat format, const std::string& unit) {
    if (const auto& h = handlers_[format].displayFailed) h(unit, AdError{-23, "Display failed"}, InfoFor(format, unit));
  }
  void Hidden(AdFormat format, const std::string& unit) {
    if (const auto& h = handlers_[format].hidden) h(unit, InfoFor(format, unit));
  }
  void Reward(const std::string& unit) {
    if (const auto& h = handlers_[AdFormat::Rewarded].rewardReceived) h(unit, InfoFor(AdFormat::Rewarded, unit));
  }
  void RevenuePaid(AdFormat format, const AdInfo& info) {
    if (const auto& h = handlers_[format].revenuePaid) h(info.adUnitIdentifier, info);
  }
  bool HasHandlers(AdFormat format) const { return handlers_.count(format) > 0; }

  /// How many calls of `op` were made for `format`.
  int Count(const std::string& op, AdFormat format) const {
    int n = 0;
    for (const auto& c : calls) n += c.op == op && c.format == format;
    return n;
  }

  std::vector<Call> calls;
  std::vector<std::string> testDeviceIds;
  std::map<std::string, std::string> bannerExtras;
  int initializeCalls = 0;
  int mediationDebuggerCalls = 0;
  int creativeDebuggerCalls = 0;

 private:
  static AdInfo InfoFor(AdFormat format, const std::string& unit) {
    AdInfo info;
    info.adUnitIdentifier = unit;
    info.format = AdFormatName(format);
    info.networkName = "FakeNetwork";
    return info;
  }

  std::map<AdFormat, AdHandlers> handlers_;
  std::set<std::pair<AdFormat, std::string>> ready_;
  std::function<void()> started_;
};

}  // namespace sdk
