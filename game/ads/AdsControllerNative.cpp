// AdsController: native ads — the stock, its loading, the slots' showing and the plugin's
// messages.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "game/ads/AdsController.h"
#include "game/ads/NativeAdItem.h"
#include "game/data/JsonFields.h"

namespace game {
namespace {

constexpr const char* kLog = "[MAX AdsController]";

/// A slot's position in screen pixels with the origin at the bottom-left corner. An interface
/// element's world space is already screen pixels (y up); a world object goes through the main
/// camera.
engine::Vec2 ScreenPosition(NativeAdItem* slot) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(slot->transform())) return rect->WorldCenter();
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return {};
  engine::Vec2 size{static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
  engine::Vec2 p = camera->WorldToScreenPoint(slot->transform()->position(), size);
  // The camera's y is measured from the top, so it is turned over here: on a screen 1920 high, a y
  // of 500 becomes 1420.
  return {p.x, size.y - p.y};
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
  // The casts keep std::tolower defined for characters with a negative value.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

void AdsController::SetUpNative() {
  auto plugin = nativeAdPlugin.lock();
  if (!plugin) {
    engine::Log::Error(kPluginMissing);
    return;
  }
  // The plugin gets its unit and the screen height before the first load is asked of it.
  plugin->initializePlugin(NativeId(), engine::Screen::height);
  LoadNative();
}

void AdsController::LoadNative() {
  auto plugin = nativeAdPlugin.lock();
  // Callers may ask at any time: nothing happens while a load is running, with ads removed,
  // without a plugin or with two ads in stock.
  if (!plugin || isLoadingNative || IsRemovedAds() || static_cast<int32_t>(nativeAdDatas.size()) >= maxNativeToLoad)
    return;
  isLoadingNative = true;
  // Counted when the load is asked for and reset by a successful one, so after a failure it holds
  // the number of failures in a row.
  ++nativeAttempt;
  engine::Trace::EmitWith("ad", [&] {
    return engine::Trace::Fields{{"op", "request"}, {"format", "NATIVE"}, {"unit", NativeId()}};
  });
  plugin->loadNativeAd();
}

void AdsController::OnCompleLoadNativeAd(const std::string& result) {
  bool loaded = EqualsIgnoringCase(result, "true");
  engine::Trace::EmitWith("ad", [&] {
    return engine::Trace::Fields{{"op", loaded ? "load" : "load_failed"}, {"format", "NATIVE"}, {"unit", NativeId()}};
  });
  // Must be cleared before the next request, since LoadNative returns at once while it is set.
  isLoadingNative = false;
  if (loaded) nativeAttempt = 0;
  if (static_cast<int32_t>(nativeAdDatas.size()) >= maxNativeToLoad) return;
  // Success leaves the attempt count at 0, so the next load starts at once if the stock has room.
  // Failures wait 5 seconds longer each time: 5 after the first, 10 after the second, 30 after the
  // sixth and no more from then on. Native loads are retried without a limit on attempts.
  float wait = std::min(static_cast<float>(nativeAttempt) * nativeWaitTime, kMaxNativeWait);
  if (wait <= 0)
    LoadNative();
  else
    StartCoroutine(WaitAndLoadNative(wait));
}

engine::Routine AdsController::WaitAndLoadNative(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  // LoadNative checks everything again after the wait, because a shown ad may have started a load
  // in the meantime or the no-ads flag may have been set.
  LoadNative();
}

void AdsController::ShowNative(NativeAdItem* slot) { StartCoroutine(WaitAndShowNative(slot)); }

engine::Routine AdsController::WaitAndShowNative(engine::Ref<NativeAdItem> slot) {
  const int32_t showing = slot ? slot->Showing() : 0;
  co_await engine::Wait::Until([this] { return !nativeAdDatas.empty(); });
  NativeAdItem* item = slot.Get();
  if (!item || !item->gameObject()->activeInHierarchy()) co_return;
  // A slot hidden and shown again while this wait ran has asked anew: only that request takes
  // an ad, or the slot would take two and keep the id of one, leaving the other's card up.
  if (item->Showing() != showing) co_return;
  NativeAdData ad = std::move(nativeAdDatas.back());
  nativeAdDatas.pop_back();
  item->ShowNative(ad);
  engine::Vec2 at = ScreenPosition(item);
  engine::Trace::EmitWith("ad", [&] {
    return engine::Trace::Fields{{"op", "show"}, {"format", "NATIVE"}, {"unit", NativeId()}, {"id", ad.id}};
  });
  if (auto plugin = nativeAdPlugin.lock()) plugin->showNativeAd(ad.id, at.x, at.y, kNativeLayout);
  spareNativeAd_ = std::move(ad);  // the slot has its copy: the next ad read reuses this storage
  LoadNative();
  nativeLine_.clear();
  fmt::format_to(std::back_inserter(nativeLine_), "{}Show Native {} {}", kLog, engine::Screen::width,
                 engine::Screen::height);
  engine::Log::Info(nativeLine_);
}

void AdsController::PerformNativeClick(int32_t id) {
  if (auto plugin = nativeAdPlugin.lock()) plugin->performClickNativeAd(id);
}

void AdsController::RemoveUsedNative(int32_t id) {
  if (auto plugin = nativeAdPlugin.lock()) plugin->removeUsedNativeAd(id);
}

void AdsController::OnGetGAID(const std::string& advertisingId) { gaid = advertisingId; }

void AdsController::OnGetNativeAd(const std::string& json) {
  // A plain message is read into kept storage; any other text is the JSON library's to judge.
  bool read = false;
  if (nativeMessage_.Read(json)) {
    read = NativeAdData::Read(nativeMessage_, spareNativeAd_);
  } else if (std::optional<NativeAdData> parsed = NativeAdData::Parse(json)) {
    spareNativeAd_ = std::move(*parsed);
    read = true;
  }
  if (!read) {
    engine::Log::Errorf("{} Native ad message dropped, not a native ad: {}", kLog, json);
    return;
  }
  nativeJson_.Clear();
  spareNativeAd_.WriteTo(nativeJson_);
  nativeLine_.clear();
  fmt::format_to(std::back_inserter(nativeLine_), "{} Native Ad Json Data: {}", kLog, nativeJson_.text());
  engine::Log::Info(nativeLine_);
  nativeAdDatas.push_back(std::move(spareNativeAd_));
}

void AdsController::ReadNativeRevenue(const engine::FlatJsonObject& message) {
  sdk::AdInfo& info = nativeRevenue_;
  message.CopyString("adUnitId", info.adUnitIdentifier);
  message.CopyString("adFormat", info.format);
  message.CopyString("networkName", info.networkName);
  message.CopyString("networkPlacement", info.networkPlacement);
  message.CopyString("placement", info.placement);
  message.CopyString("creativeId", info.creativeIdentifier);
  message.CopyString("revenuePrecision", info.revenuePrecision);
  message.CopyString("dspName", info.dspName);
  const engine::FlatJsonObject::Member* revenue = message.Find("revenue");
  info.revenue = revenue && revenue->IsNumber() ? revenue->AsDouble() : 0;
  // By the rule of every record's integer field (fractions truncated, booleans 0 or 1), given
  // the value as the library's own scalar, which holds it without allocating.
  info.latencyMillis = 0;
  if (const engine::FlatJsonObject::Member* l = message.Find("latencyMillis")) {
    using Kind = engine::FlatJsonObject::Kind;
    if (l->kind == Kind::Integer)
      ReadValue(Json(l->integer), info.latencyMillis);
    else if (l->kind == Kind::Unsigned)
      ReadValue(Json(l->unsignedInteger), info.latencyMillis);
    else if (l->kind == Kind::Float)
      ReadValue(Json(l->number), info.latencyMillis);
    else if (l->kind == Kind::Bool)
      ReadValue(Json(l->boolean), info.latencyMillis);
  }
}

void AdsController::OnNativeAdRevenue(const std::string& json) {
  // A plain message is read into kept storage; any other text is the JSON library's to judge.
  const bool plain = nativeMessage_.Read(json);
  std::optional<Json> parsed;
  if (plain) {
    ReadNativeRevenue(nativeMessage_);
  } else {
    parsed = engine::JsonReader::Parse<Json>(json);
    if (!parsed || !parsed->is_object()) {
      engine::Log::Errorf("{} Native revenue message dropped, not a JSON object: {}", kLog, json);
      return;
    }
    const Json& doc = *parsed;
    auto text = [&](const char* key) {
      auto it = doc.find(key);
      return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    sdk::AdInfo info;
    info.adUnitIdentifier = text("adUnitId");
    info.format = text("adFormat");
    info.networkName = text("networkName");
    info.networkPlacement = text("networkPlacement");
    info.placement = text("placement");
    info.creativeIdentifier = text("creativeId");
    info.revenuePrecision = text("revenuePrecision");
    info.dspName = text("dspName");
    if (auto r = doc.find("revenue"); r != doc.end() && r->is_number()) info.revenue = r->get<double>();
    if (auto l = doc.find("latencyMillis"); l != doc.end()) ReadValue(*l, info.latencyMillis);
    nativeRevenue_ = std::move(info);
  }
  // A paid impression pays a finite amount of at least nothing; anything else is not reported.
  if (!std::isfinite(nativeRevenue_.revenue) || nativeRevenue_.revenue < 0) {
    engine::Log::Errorf("{} Native revenue message dropped, its revenue is not an amount: {}", kLog, json);
    return;
  }
  TrackAdRevenue(nativeRevenue_);
  nativeLine_ = "Tracking Native Ad Revenue: ";
  if (plain) {
    nativeJson_.Clear();
    nativeMessage_.WriteTo(nativeJson_);
    nativeLine_ += nativeJson_.text();
  } else {
    nativeLine_ += parsed->dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  engine::Log::Info(nativeLine_);
}

// Returns true once a known method's handler has run, even if that handler dropped the message;
// false means the method name is not one of these four.
bool AdsController::OnMessage(std::string_view method, const std::string& argument) {
  if (method == sdk::NativeAdPlugin::kOnGetGAID)
    OnGetGAID(argument);
  else if (method == sdk::NativeAdPlugin::kOnGetNativeAd)
    OnGetNativeAd(argument);
  else if (method == sdk::NativeAdPlugin::kOnCompleLoadNativeAd)
    OnCompleLoadNativeAd(argument);
  else if (method == sdk::NativeAdPlugin::kOnNativeAdRevenue)
    OnNativeAdRevenue(argument);
  else
    return false;
  return true;
}

}  // namespace game
