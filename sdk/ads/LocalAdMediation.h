#pragma once
// LocalAdMediation: the desktop ad-mediation service, a small ad network of its own serving the
// house ads of the inventory. Starts and loads complete after the inventory's latency and fill by
// its fill rate (a seeded draw, so runs repeat); a shown full-screen ad is drawn over everything
// by the AdScreen (the creative, an "Ad" label, a countdown, then a close button); a rewarded ad
// grants its reward when its countdown ends and an ad closed earlier grants nothing; the banner
// sits along the bottom edge and refreshes itself. Every event is delivered from the frame loop,
// on a later frame than the call that caused it.

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "sdk/ads/AdInventory.h"
#include "sdk/ads/AdMediation.h"

namespace sdk {

class AdScreen;

/// How the local network answers, for scripted runs.
enum class AdNetworkScript {
  Fill,         ///< loads fill by the inventory's fill rate
  NoFill,       ///< every load fails
  DisplayFail,  ///< loads fill, every show fails
  Slow,         ///< as Fill, with loads kSlowLatencyFactor times slower
};

/// "fill", "nofill", "display-fail" or "slow"; false for other text.
bool ParseAdNetworkScript(std::string_view text, AdNetworkScript& out);

class LocalAdMediation : public AdMediation {
 public:
  static constexpr float kSlowLatencyFactor = 10;
  static constexpr int kNoFillCode = 204;
  static constexpr int kNotReadyCode = -24;
  static constexpr int kDisplayFailedCode = -23;
  static constexpr const char* kBannerExtraAdaptive = "adaptive_banner";

  explicit LocalAdMediation(AdInventory inventory, AdNetworkScript script = AdNetworkScript::Fill);
  ~LocalAdMediation() override;

  void Initialize(std::function<void()> started) override;
  void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) override;
  void SetHandlers(AdFormat format, AdHandlers handlers) override;
  void Load(AdFormat format, const std::string& unit) override;
  bool IsReady(AdFormat format, const std::string& unit) const override;
  void Show(AdFormat format, const std::string& unit) override;
  void CreateBanner(const std::string& unit, BannerPosition position) override;
  void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void DestroyBanner(const std::string& unit) override;
  void ShowMediationDebugger() override;
  void ShowCreativeDebugger() override;

  /// The full-screen ad on screen.
  struct Showing {
    AdFormat format;
    std::string unit;
    const HouseAd* ad;
    float remaining;  ///< seconds of countdown left
  };
  const Showing* showing() const { return showing_.format == AdFormat::Banner ? nullptr : &showing_; }
  /// The countdown of the ad on screen has ended: the close button is up.
  bool CanClose() const;
  /// Closes the ad on screen (its close button, or the back key before the countdown ends).
  void Close();
  /// The banner's ad while it is on screen, else null.
  const HouseAd* bannerOnScreen() const;

  /// Advances the network by `dt` unscaled seconds; the AdScreen calls it every frame.
  void Tick(float dt);

  /// Headless runs: a full-screen ad closes itself when its countdown ends, and its close button
  /// is up from the start so a script can close it earlier.
  bool autoClose = false;
  const AdInventory& inventory() const { return inventory_; }

 private:
  enum class EventKind {
    Loaded,
    LoadFailed,
    DisplayFailed,
    Hidden,
    RewardReceived,
    RevenuePaid,
    /// A banner creative came in: `loaded`, then `revenuePaid` if the banner is on screen.
    BannerLoaded,
  };
  struct Event {
    EventKind kind;
    AdFormat format;
    std::string unit;
    AdInfo info;
    AdError error;
  };
  struct PendingLoad {
    AdFormat format;
    std::string unit;
    float remaining;
  };
  struct Banner {
    std::string unit;
    bool created = false;
    bool shown = false;
    bool loaded = false;
    const HouseAd* ad = nullptr;
    float untilRefresh = 0;
  };

  AdScreen* EnsureScreen();
  float Latency() const;
  bool DrawFill();
  const HouseAd* NextAd();
  /// What the network reports of an impression of `ad` (none: an ad that never showed).
  void FillInfo(AdInfo& info, AdFormat format, const std::string& unit, const HouseAd* ad) const;
  /// Queues an event for the next Tick (an Event Queue): events never run inside the call that
  /// caused them. Its record is one written before, overwritten in place, so an event allocates
  /// nothing once the queue has held as many.
  Event& Queue(EventKind kind, AdFormat format, const std::string& unit);
  Event NewEvent() const;
  void Dispatch(const Event& event) const;
  const AdHandlers& HandlersOf(AdFormat format) const;
  void TickBanner(float dt);
  void FinishCountdown();
  /// A full-screen ad covers the game as a phone's ad screen does, and the game's time stands
  /// still under it; unscaled time, which the ad's own countdown runs on, goes on.
  void HoldGameTime(bool hold);

  AdInventory inventory_;
  AdNetworkScript script_;
  std::mt19937 rng_;
  size_t nextAd_ = 0;
  std::map<AdFormat, AdHandlers> handlers_;
  std::vector<PendingLoad> loads_;
  std::map<std::pair<AdFormat, std::string>, const HouseAd*> ready_;
  /// The queue and a copy of it being delivered (the handlers may queue more): each keeps its
  /// records, and `outboxSize_` of `outbox_` are queued.
  std::vector<Event> outbox_, delivering_;
  size_t outboxSize_ = 0;
  std::function<void()> started_;
  float startRemaining_ = -1;
  Showing showing_{AdFormat::Banner, {}, nullptr, 0};
  bool rewardGranted_ = false;
  bool holdingTime_ = false;  ///< a full-screen ad on screen holds the game's time
  Banner banner_;
  std::vector<std::string> testDevices_;
  engine::Ref<AdScreen> screen_;
};

}  // namespace sdk
