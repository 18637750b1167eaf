/*
 * Plays the part of an ad network with house ads, on a clock that Tick advances. Calls such as
 * Load, Show and Close only change state and queue events; Tick delivers what was queued before
 * it, then moves the start delay, the pending loads, the banner and the full-screen countdown
 * forward, which may queue more for the next Tick. So no event handler runs inside the call that
 * caused it. Ads are passed around as pointers into inventory_.ads, so that vector must not change
 * while the object lives.
 */
#include "sdk/ads/LocalAdMediation.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdScreen.h"

namespace sdk {

// There is no default case, so a compiler can warn about a format without a name; the empty string
// is for a value outside the enum.
const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return "APP_OPEN";
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::Banner: return "BANNER";
  }
  return "";
}

// The match is exact and case-sensitive; on any other text `out` keeps its value.
bool ParseAdNetworkScript(std::string_view text, AdNetworkScript& out) {
  if (text == "fill")
    out = AdNetworkScript::Fill;
  else if (text == "nofill")
    out = AdNetworkScript::NoFill;
  else if (text == "display-fail")
    out = AdNetworkScript::DisplayFail;
  else if (text == "slow")
    out = AdNetworkScript::Slow;
  else
    return false;
  return true;
}

// The seed is read from inventory_, as the parameter has been moved from by then; inventory_ must
// therefore be declared before rng_.
LocalAdMediation::LocalAdMediation(AdInventory inventory, AdNetworkScript script)
    : inventory_(std::move(inventory)), script_(script), rng_(inventory_.seed) {}

// Gives back the time hold in case an ad is still up, and detaches the screen first, so that it
// has no pointer to this object however long it lasts.
LocalAdMediation::~LocalAdMediation() {
  HoldGameTime(false);
  if (AdScreen* screen = screen_.Get()) {
    screen->Detach();
    if (engine::Engine::Exists()) engine::Destroy(screen->gameObject());
  }
}

// Time::holds is a shared count, and holdingTime_ limits this object to one share of it: with one
// hold from elsewhere, an ad makes it 2 and closing makes it 1 again, however often this is
// called.
void LocalAdMediation::HoldGameTime(bool hold) {
  if (hold == holdingTime_) return;
  holdingTime_ = hold;
  engine::Time::holds = hold ? engine::Time::holds + 1 : std::max(0, engine::Time::holds - 1);
}

// Without an engine there is no screen, and then nothing here calls Tick: the owner has to.
AdScreen* LocalAdMediation::EnsureScreen() {
  if (!screen_ && engine::Engine::Exists()) screen_ = AdScreen::Create(this);
  return screen_.Get();
}

void LocalAdMediation::Initialize(std::function<void()> started) {
  EnsureScreen();
  started_ = std::move(started);
  // Zero or more means a start is pending; Tick sets it to -1 once `started` is due.
  startRemaining_ = inventory_.startSeconds;
}

void LocalAdMediation::SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) { testDevices_ = ids; }

void LocalAdMediation::SetHandlers(AdFormat format, AdHandlers handlers) { handlers_[format] = std::move(handlers); }

// Falls back to a shared empty set, so a format without handlers needs no special case and its
// events are simply dropped.
const AdHandlers& LocalAdMediation::HandlersOf(AdFormat format) const {
  static const AdHandlers kNone;
  auto it = handlers_.find(format);
  return it == handlers_.end() ? kNone : it->second;
}

float LocalAdMediation::Latency() const {
  return inventory_.latencySeconds * (script_ == AdNetworkScript::Slow ? kSlowLatencyFactor : 1.0f);
}

// True when a load fills. A fill rate of 0.9 accepts a draw of 0.85 and refuses 0.95. An empty
// inventory never fills, which is what lets NextAd take the remainder by the number of ads: call
// NextAd only after this returned true.
bool LocalAdMediation::DrawFill() {
  if (script_ == AdNetworkScript::NoFill || inventory_.ads.empty()) return false;
  return std::uniform_real_distribution<float>(0, 1)(rng_) < inventory_.fillRate;
}

// One rotation serves all formats and the banner: with three ads the fills get 0, 1, 2, 0 and so
// on, whichever format asks.
const HouseAd* LocalAdMediation::NextAd() {
  const HouseAd* ad = &inventory_.ads[nextAd_ % inventory_.ads.size()];
  ++nextAd_;
  return ad;
}

// `ad` is null when an ad that was never loaded is shown. Both branches must write the same
// fields, or a reused record would carry over values from an earlier event.
void LocalAdMediation::FillInfo(AdInfo& info, AdFormat format, const std::string& unit, const HouseAd* ad) const {
  // Assigned field by field into a record that is reused: each string keeps its buffer.
  info.adUnitIdentifier = unit;
  info.format = AdFormatName(format);
  info.placement.clear();
  if (ad) {
    info.networkName = ad->network;
    info.networkPlacement = ad->sprite;
    info.creativeIdentifier = ad->sprite;
    info.revenue = ad->revenue;
  } else {
    info.networkName.clear();
    info.networkPlacement.clear();
    info.creativeIdentifier.clear();
    info.revenue = 0;
  }
  info.revenuePrecision = "exact";
  info.dspName.clear();
  // The configured wait, not a measured one: 1.0 second gives 1000.
  info.latencyMillis = static_cast<long long>(Latency() * 1000);
}

LocalAdMediation::Event LocalAdMediation::NewEvent() const {
  // Room for the longest names of the inventory, so a record never grows as the ads rotate.
  size_t longest = 0;
  for (const HouseAd& ad : inventory_.ads) longest = std::max({longest, ad.network.size(), ad.sprite.size()});
  Event event;
  event.info.networkName.reserve(longest);
  event.info.networkPlacement.reserve(longest);
  event.info.creativeIdentifier.reserve(longest);
  return event;
}

// outboxSize_ counts the live records; those past it are old ones kept for reuse. The caller must
// fill in whatever Dispatch passes on for this kind, since info and error still hold earlier
// values. The reference is good only until the next Queue, which may grow the vector.
LocalAdMediation::Event& LocalAdMediation::Queue(EventKind kind, AdFormat format, const std::string& unit) {
  if (outboxSize_ == outbox_.size()) outbox_.push_back(NewEvent());
  Event& event = outbox_[outboxSize_++];
  event.kind = kind;
  event.format = format;
  event.unit = unit;
  return event;
}

void LocalAdMediation::Dispatch(const Event& e) const {
  const AdHandlers& h = HandlersOf(e.format);
  switch (e.kind) {
    case EventKind::Loaded:
      if (h.loaded) h.loaded(e.unit, e.info);
      break;
    case EventKind::LoadFailed:
      if (h.loadFailed) h.loadFailed(e.unit, e.error);
      break;
    case EventKind::DisplayFailed:
      if (h.displayFailed) h.displayFailed(e.unit, e.error, e.info);
      break;
    case EventKind::Hidden:
      if (h.hidden) h.hidden(e.unit, e.info);
      break;
    case EventKind::RewardReceived:
      if (h.rewardReceived) h.rewardReceived(e.unit, e.info);
      break;
    case EventKind::RevenuePaid:
      if (h.revenuePaid) h.revenuePaid(e.unit, e.info);
      break;
    case EventKind::BannerLoaded:
      // Runs before the payment check, so a handler that calls ShowBanner here gets this load
      // paid. A load that arrives while the banner is hidden is not paid later.
      if (h.loaded) h.loaded(e.unit, e.info);
      // The impression is paid once the banner is on screen after its load; the handlers are
      // looked up again, as the loaded handler may have replaced them.
      if (const auto& paid = HandlersOf(AdFormat::Banner).revenuePaid; paid && bannerOnScreen()) paid(e.unit, e.info);
      break;
  }
}

void LocalAdMediation::Load(AdFormat format, const std::string& unit) {
  EnsureScreen();
  // Each call adds its own entry, so two loads of one unit give two answers.
  loads_.push_back({format, unit, Latency()});
}

bool LocalAdMediation::IsReady(AdFormat format, const std::string& unit) const {
  return ready_.count({format, unit}) > 0;
}

void LocalAdMediation::Show(AdFormat format, const std::string& unit) {
  auto it = ready_.find({format, unit});
  // A ready ad is used up even when it is refused, because another is showing or the script says
  // so; the unit must be loaded again. The pointer is taken before the erase, which ends the
  // iterator.
  if (it == ready_.end() || showing() || script_ == AdNetworkScript::DisplayFail) {
    const bool wasReady = it != ready_.end();
    const HouseAd* ad = wasReady ? it->second : nullptr;
    if (wasReady) ready_.erase(it);
    Event& failed = Queue(EventKind::DisplayFailed, format, unit);
    failed.error.code = wasReady ? kDisplayFailedCode : kNotReadyCode;
    failed.error.message = "The ad could not be displayed";
    FillInfo(failed.info, format, unit, ad);
    return;
  }
  const HouseAd* ad = it->second;
  ready_.erase(it);
  float countdown = format == AdFormat::Rewarded ? inventory_.rewardedCountdownSeconds : inventory_.countdownSeconds;
  showing_ = {format, unit, ad, countdown};
  HoldGameTime(true);
  rewardGranted_ = false;
  FillInfo(Queue(EventKind::RevenuePaid, format, unit).info, format, unit, ad);
}

bool LocalAdMediation::CanClose() const { return showing() && showing_.remaining <= 0; }

// Does not ask CanClose, so an ad can be closed early; a rewarded ad closed that way sends no
// reward.
void LocalAdMediation::Close() {
  if (!showing()) return;
  // Queued before the reset below, which clears the unit and ad it copies.
  FillInfo(Queue(EventKind::Hidden, showing_.format, showing_.unit).info, showing_.format, showing_.unit, showing_.ad);
  showing_ = {AdFormat::Banner, {}, nullptr, 0};
  HoldGameTime(false);
}

// The reward is queued before Close, which clears showing_, so the handlers get the reward first
// and `hidden` after it.
void LocalAdMediation::FinishCountdown() {
  if (showing_.format == AdFormat::Rewarded && !rewardGranted_) {
    rewardGranted_ = true;
    FillInfo(Queue(EventKind::RewardReceived, AdFormat::Rewarded, showing_.unit).info, showing_.format, showing_.unit,
             showing_.ad);
  }
  if (autoClose) Close();
}

void LocalAdMediation::CreateBanner(const std::string& unit, BannerPosition /*position*/) {
  EnsureScreen();
  banner_ = Banner{unit, true};
  // The first creative comes after a load's latency, later ones after bannerRefreshSeconds.
  banner_.untilRefresh = Latency();
}

void LocalAdMediation::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                               const std::string& value) {
  engine::Log::Infof("Ads: banner {} extra parameter {} = {}", unit, key, value);
}

void LocalAdMediation::ShowBanner(const std::string& unit) {
  if (banner_.created && banner_.unit == unit) banner_.shown = true;
}

void LocalAdMediation::HideBanner(const std::string& unit) {
  // Only hides: TickBanner goes on refreshing, and `loaded` is still sent.
  if (banner_.unit == unit) banner_.shown = false;
}

void LocalAdMediation::DestroyBanner(const std::string& unit) {
  if (banner_.unit == unit) banner_ = Banner{};
}

const HouseAd* LocalAdMediation::bannerOnScreen() const {
  return banner_.created && banner_.shown && banner_.loaded ? banner_.ad : nullptr;
}

void LocalAdMediation::ShowMediationDebugger() {
  engine::Log::Infof("Ads: mediation debugger: {} house ads, fill rate {}, latency {} s, {} test devices",
                     inventory_.ads.size(), inventory_.fillRate, Latency(), testDevices_.size());
}

void LocalAdMediation::ShowCreativeDebugger() {
  const HouseAd* ad = showing() ? showing_.ad : banner_.ad;
  engine::Log::Infof("Ads: creative debugger: {}", ad ? ad->sprite + " (" + ad->network + ")" : "no ad on screen");
}

void LocalAdMediation::TickBanner(float dt) {
  if (!banner_.created) return;
  banner_.untilRefresh -= dt;
  if (banner_.untilRefresh > 0) return;
  // A new creative each refresh; one that does not fill keeps the last on screen.
  banner_.untilRefresh = inventory_.bannerRefreshSeconds;
  // A banner that does not fill sends no event and waits a full interval for its next try.
  if (!DrawFill()) return;
  banner_.ad = NextAd();
  banner_.loaded = true;
  FillInfo(Queue(EventKind::BannerLoaded, AdFormat::Banner, banner_.unit).info, AdFormat::Banner, banner_.unit,
           banner_.ad);
}

void LocalAdMediation::Tick(float dt) {
  // Events queued by the calls of the last frame go out first, in order.
  // Copied, not swapped: both lists keep their records' storage from the first event on.
  const size_t due = outboxSize_;
  while (delivering_.size() < due) delivering_.push_back(NewEvent());
  // Handlers may call Show or Close, which write to outbox_ from slot 0 or make it grow, so
  // Dispatch reads from copies.
  for (size_t i = 0; i < due; ++i) delivering_[i] = outbox_[i];
  // Reset before the handlers run: doing it afterwards would drop the events they queue.
  outboxSize_ = 0;
  for (size_t i = 0; i < due; ++i) Dispatch(delivering_[i]);

  if (startRemaining_ >= 0) {
    startRemaining_ -= dt;
    if (startRemaining_ < 0) {
      // Cleared before the call, so that a handler calling Initialize again keeps its new wait.
      startRemaining_ = -1;
      if (auto started = std::move(started_)) started();
    }
  }

  for (size_t i = 0; i < loads_.size();) {
    PendingLoad& load = loads_[i];
    // A load requested by a handler earlier in this Tick already has this dt taken off.
    load.remaining -= dt;
    if (load.remaining > 0) {
      ++i;
      continue;
    }
    // Moved out before the erase shifts the next load into slot i, which is why i does not advance
    // here.
    PendingLoad done = std::move(load);
    loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
    if (DrawFill()) {
      const HouseAd* ad = NextAd();
      // IsReady is true from here on, one Tick before `loaded` is delivered. An ad already held
      // for the unit is replaced.
      ready_[{done.format, done.unit}] = ad;
      FillInfo(Queue(EventKind::Loaded, done.format, done.unit).info, done.format, done.unit, ad);
    } else {
      Event& failed = Queue(EventKind::LoadFailed, done.format, done.unit);
      failed.error.code = kNoFillCode;
      failed.error.message = "No fill";
    }
  }

  TickBanner(dt);

  // The test for time left makes FinishCountdown run once per ad, even if the ad then stays up
  // waiting for its close button.
  if (showing() && showing_.remaining > 0) {
    showing_.remaining -= dt;
    if (showing_.remaining <= 0) {
      showing_.remaining = 0;
      FinishCountdown();
    }
  }
}

}  // namespace sdk
