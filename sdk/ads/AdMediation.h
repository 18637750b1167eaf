#pragma once
// AdMediation: the ad-mediation service. It loads and shows the full-screen formats (app-open,
// interstitial, rewarded) by unit id, keeps one banner at the bottom of the screen, and reports
// what happens to each ad through the handlers registered per format. Every handler runs on the
// main thread, on a later frame than the call that caused it.

#include <functional>
#include <string>
#include <vector>

namespace sdk {

enum class AdFormat { AppOpen, Interstitial, Rewarded, Banner };

/// The format's name as ad records and the trace write it ("APP_OPEN", "INTER", "REWARDED", "BANNER").
const char* AdFormatName(AdFormat format);

/// What the service knows of one paid impression.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string format;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  /// In US dollars.
  double revenue = 0;
  std::string revenuePrecision;
  std::string dspName;
  long long latencyMillis = 0;
};

struct AdError {
  int code = 0;
  std::string message;
};

/// The handlers of one format; any may be empty. `rewardReceived` is only sent for rewarded ads.
struct AdHandlers {
  std::function<void(const std::string& unit, const AdInfo&)> loaded;
  std::function<void(const std::string& unit, const AdError&)> loadFailed;
  std::function<void(const std::string& unit, const AdError&, const AdInfo&)> displayFailed;
  std::function<void(const std::string& unit, const AdInfo&)> hidden;
  std::function<void(const std::string& unit, const AdInfo&)> rewardReceived;
  std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
};

enum class BannerPosition { BottomCenter, TopCenter };

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  /// Starts the service; `started` runs once it is ready for loads.
  virtual void Initialize(std::function<void()> started) = 0;
  /// Devices whose advertising ids are listed get test ads. Before Initialize.
  virtual void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) = 0;
  /// Replaces the handlers of `format`.
  virtual void SetHandlers(AdFormat format, AdHandlers handlers) = 0;

  // App-open, interstitial and rewarded.
  virtual void Load(AdFormat format, const std::string& unit) = 0;
  virtual bool IsReady(AdFormat format, const std::string& unit) const = 0;
  /// Shows a loaded ad; one not loaded answers with displayFailed.
  virtual void Show(AdFormat format, const std::string& unit) = 0;

  // The banner: created once, then it loads (and reloads) by itself and reports `loaded`.
  virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;

  // Developer tools, on test devices.
  virtual void ShowMediationDebugger() = 0;
  virtual void ShowCreativeDebugger() = 0;
};

}  // namespace sdk
