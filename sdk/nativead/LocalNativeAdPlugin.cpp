/*
 * Plays a native-ad network on the desktop. A load waits in loads_ until Tick has run its latency
 * down and drawn whether it fills; the ad is then posted to the receiver as JSON. The id in that
 * message is the key for later calls: show, click and remove look it up in fetched_. The card
 * canvas draws cards_ and also drives Tick, so the entry points that start work create it first.
 * The receiver must be set before an answer is due.
 */
#include "sdk/nativead/LocalNativeAdPlugin.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "sdk/nativead/NativeAdCards.h"

namespace sdk {
namespace {

/// A version-4 style random id: 32 hexadecimal digits in the usual 8-4-4-4-12 groups.
std::string NewAdvertisingId() {
  // The digit at index 12 is skipped because the literal 4 takes its place, so the groups still
  // add up to 32 digits: 8 + 4 + (1 + 3) + 4 + 12.
  std::random_device device;
  std::mt19937_64 rng((static_cast<std::uint64_t>(device()) << 32) ^ device());
  std::uint64_t hi = rng(), lo = rng();
  std::string hex = fmt::format("{:016x}{:016x}", hi, lo);
  return fmt::format("{}-{}-4{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(13, 3), hex.substr(16, 4),
                     hex.substr(20, 12));
}

}  // namespace

// The seed is read from the member because the parameter has already been moved from; this relies
// on inventory_ being declared before rng_.
LocalNativeAdPlugin::LocalNativeAdPlugin(AdInventory inventory, std::filesystem::path idFile, AdNetworkScript script)
    : inventory_(std::move(inventory)), idFile_(std::move(idFile)), script_(script), rng_(inventory_.seed) {}

LocalNativeAdPlugin::~LocalNativeAdPlugin() {
  // The canvas calls back into this object from its Update and its buttons, so it is detached
  // before this object goes, even when no engine is left to destroy the game object.
  if (NativeAdCards* cards = canvas_.Get()) {
    cards->Detach();
    if (engine::Engine::Exists()) engine::Destroy(cards->gameObject());
  }
}

NativeAdCards* LocalNativeAdPlugin::EnsureCards() {
  // Null while no engine exists and no canvas is held, so callers test the result before using it.
  if (!canvas_ && engine::Engine::Exists()) canvas_ = NativeAdCards::Create(this);
  return canvas_.Get();
}

bool LocalNativeAdPlugin::IsAdvertisingId(std::string_view text) {
  constexpr std::string_view kShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
  if (text.size() != kShape.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // isxdigit is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    bool hex = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
    if (kShape[i] == '-' ? text[i] != '-' : !hex) return false;
  }
  return true;
}

const std::string& LocalNativeAdPlugin::AdvertisingId() {
  // An id is looked for in memory, then in the file, and made only when both fail. Whichever is
  // found is kept in gaid_, so the file is read at most once.
  if (!gaid_.empty()) return gaid_;
  std::error_code ec;
  if (std::filesystem::exists(idFile_, ec)) {
    std::string head(kMaxIdFileBytes, '\0');
    std::ifstream in(idFile_, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer makes read fail, but gcount still tells how many bytes
    // arrived; trimming to it drops the zero padding.
    head.resize(static_cast<size_t>(in.gcount()));
    // Without a newline, find gives npos and the whole head counts as the line. A trailing
    // carriage return is dropped next, so a file with Windows line ends is accepted too.
    std::string line = head.substr(0, head.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsAdvertisingId(line)) return gaid_ = line;
    // Moved away before the new id is written to the same path below, which would otherwise
    // replace its contents.
    std::filesystem::path aside = engine::AtomicFile::MoveAside(idFile_, "corrupt");
    engine::Log::Errorf("Native ads: {} does not start with an advertising id; kept aside as {}, a new id is made",
                        idFile_.string(), aside.string());
  }
  gaid_ = NewAdvertisingId();
  if (idFile_.has_parent_path()) std::filesystem::create_directories(idFile_.parent_path(), ec);
  // The id follows the player across apps: no other local user may read it.
  constexpr auto kOwnerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  // A failed write is only logged: gaid_ is already set, so the id holds for this run.
  if (!engine::AtomicFile::Write(idFile_, gaid_ + "\n", nullptr, engine::AtomicFile::Flush::kToDisk, kOwnerOnly))
    engine::Log::Errorf("Native ads: cannot keep the advertising id in {}", idFile_.string());
  return gaid_;
}

void LocalNativeAdPlugin::Send(const char* method, std::string_view argument) const {
  engine::PostMessage(receiver_, method, argument);
}

const HouseAd* LocalNativeAdPlugin::Fetched(int id) const {
  // The pointers lead into inventory_.ads, so that list must not be resized or reordered once an
  // ad is fetched.
  for (const auto& [fetchedId, ad] : fetched_)
    if (fetchedId == id) return ad;
  return nullptr;
}

void LocalNativeAdPlugin::onSetGAID() {
  EnsureCards();
  Send(kOnGetGAID, AdvertisingId());
}

void LocalNativeAdPlugin::initializePlugin(const std::string& unitId, int screenHeight) {
  EnsureCards();
  unitId_ = unitId;
  engine::Log::Infof("Native ads: plugin ready for unit {} on a screen {} px high", unitId, screenHeight);
}

void LocalNativeAdPlugin::loadNativeAd() {
  EnsureCards();
  float latency = inventory_.latencySeconds;
  if (script_ == AdNetworkScript::Slow) latency *= LocalAdMediation::kSlowLatencyFactor;
  loads_.push_back(latency);
}

void LocalNativeAdPlugin::Tick(float dt) {
  // The index moves on only past a load still waiting, since erasing shifts the next one into
  // place. With 0.1 and 0.5 left and a dt of 0.2, the first completes and the second, now at index
  // 0, still drops to 0.3.
  for (size_t i = 0; i < loads_.size();) {
    loads_[i] -= dt;
    if (loads_[i] > 0) {
      ++i;
      continue;
    }
    loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
    // The random draw comes last in the condition, so a no-fill script or an empty inventory uses
    // up no number, and the modulo below never divides by zero. The strict comparison means a fill
    // rate of 0 never fills.
    bool filled = script_ != AdNetworkScript::NoFill && !inventory_.ads.empty() &&
                  std::uniform_real_distribution<float>(0, 1)(rng_) < inventory_.fillRate;
    if (filled) {
      // Ads are taken in turn, and only a fill advances the turn: with three ads, the fourth fill
      // gives the first again, under a new id.
      const HouseAd* ad = &inventory_.ads[nextAd_++ % inventory_.ads.size()];
      int id = nextId_++;
      fetched_.emplace_back(id, ad);
      message_.Clear();
      message_.BeginObject()
          .Key("id")
          .Integer(id)
          .Key("title")
          .String(ad->headline)
          .Key("advertiser")
          .String(ad->advertiser)
          .Key("body")
          .String(ad->body)
          .Key("cta")
          .String(ad->cta)
          .Key("rating")
          .Number(ad->rating)
          .Key("icon")
          .String(ad->icon)
          .Key("img")
          .String(ad->sprite)
          .EndObject();
      Send(kOnGetNativeAd, message_.text());
    }
    // Posted for every finished load, and after the ad's own message when there is one.
    Send(kOnCompleLoadNativeAd, filled ? "True" : "False");
  }
}

void LocalNativeAdPlugin::showNativeAd(int id, float x, float y, const std::string& /*layout*/) {
  const HouseAd* fetched = Fetched(id);
  if (!fetched) {
    engine::Log::Errorf("Native ads: no fetched ad {} to show", id);
    return;
  }
  // Dropping an earlier card of the same id keeps one card per ad: showing it again moves it and
  // puts it last in the list. The revenue message below is still sent each time.
  cards_.erase(std::remove_if(cards_.begin(), cards_.end(), [id](const Card& c) { return c.id == id; }), cards_.end());
  cards_.push_back({id, fetched, {x, y}});
  if (NativeAdCards* cards = EnsureCards()) cards->Rebuild();
  const HouseAd& ad = *fetched;
  // message_ is shared with Tick, so it is cleared before each use. The latency is reported in
  // whole milliseconds: 0.5 seconds gives 500.
  message_.Clear();
  message_.BeginObject()
      .Key("adUnitId")
      .String(unitId_)
      .Key("adFormat")
      .String(kAdFormat)
      .Key("networkName")
      .String(ad.network)
      .Key("networkPlacement")
      .String(ad.sprite)
      .Key("placement")
      .String("")
      .Key("creativeId")
      .String(ad.sprite)
      .Key("revenue")
      .Number(ad.revenue)
      .Key("revenuePrecision")
      .String("exact")
      .Key("dspName")
      .String("")
      .Key("latencyMillis")
      .Integer(static_cast<long long>(inventory_.latencySeconds * 1000))
      .Key("waterfallInfo")
      .BeginObject()
      .EndObject()
      .EndObject();
  Send(kOnNativeAdRevenue, message_.text());
}

void LocalNativeAdPlugin::performClickNativeAd(int id) {
  const HouseAd* fetched = Fetched(id);
  // The ad needs to be fetched, not on screen, for a click to open its link.
  if (!fetched || fetched->link.empty()) {
    engine::Log::Errorf("Native ads: no link for ad {}", id);
    return;
  }
  engine::Application::OpenURL(fetched->link);
}

void LocalNativeAdPlugin::removeUsedNativeAd(int id) {
  // The size tells whether a card went: an ad fetched but not shown is forgotten without
  // redrawing. Once out of fetched_, its id can no longer be shown or clicked.
  auto before = cards_.size();
  cards_.erase(std::remove_if(cards_.begin(), cards_.end(), [id](const Card& c) { return c.id == id; }), cards_.end());
  fetched_.erase(std::remove_if(fetched_.begin(), fetched_.end(), [id](const auto& f) { return f.first == id; }),
                 fetched_.end());
  if (cards_.size() != before)
    if (NativeAdCards* cards = EnsureCards()) cards->Rebuild();
}

}  // namespace sdk
