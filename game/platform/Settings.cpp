#include "game/platform/Settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

struct State {
  Settings loaded;
  Settings current;
  std::string probeOverride;
  std::string remoteConfigOverride;
};

State& S() {
  static State state;
  return state;
}

void ApplyOverrides() {
  State& s = S();
  s.current = s.loaded;
  if (!s.probeOverride.empty()) s.current.probeUrl = s.probeOverride;
  if (!s.remoteConfigOverride.empty()) s.current.remoteConfigUrl = s.remoteConfigOverride;
}

/// `object[a][b]`, or null when any step is missing.
const Json* Find(const Json& object, std::initializer_list<const char*> path) {
  const Json* at = &object;
  for (const char* key : path) {
    if (!at->is_object()) return nullptr;
    auto it = at->find(key);
    if (it == at->end()) return nullptr;
    at = &*it;
  }
  return at;
}

std::string Text(const Json& object, std::initializer_list<const char*> path) {
  const Json* j = Find(object, path);
  return j && j->is_string() ? j->get<std::string>() : std::string();
}

std::vector<NotificationText> Texts(const Json& object, const char* set) {
  std::vector<NotificationText> out;
  const Json* list = Find(object, {"notifications", set});
  if (!list || !list->is_array()) return out;
  for (const Json& entry : *list)
    if (entry.is_object()) out.push_back({Text(entry, {"title"}), Text(entry, {"text"})});
  return out;
}

}  // namespace

std::optional<Settings> Settings::Parse(std::string_view text, std::string* error) {
  Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (error) *error = "the settings are not a JSON object";
    return std::nullopt;
  }
  Settings s;
  s.remoteConfigUrl = Text(doc, {"remoteConfig", "url"});
  if (const Json* defaults = Find(doc, {"remoteConfig", "defaults"}); defaults && defaults->is_object())
    for (const auto& [key, value] : defaults->items())
      s.remoteDefaults.push_back({key, value.is_string() ? value.get<std::string>()
                                                         : value.dump(-1, ' ', false, Json::error_handler_t::replace)});
  s.probeUrl = Text(doc, {"connectivity", "probeUrl"});
  s.weekdayNotifications = Texts(doc, "weekday");
  s.weekendNotifications = Texts(doc, "weekend");
  auto adText = [&](const char* key, std::string& out) {
    if (const Json* j = Find(doc, {"ads", key}); j && j->is_string()) out = j->get<std::string>();
  };
  adText("appOpenId", s.ads.appOpenId);
  adText("bannerId", s.ads.bannerId);
  adText("interstitialId", s.ads.interstitialId);
  adText("rewardedId", s.ads.rewardedId);
  adText("nativeId", s.ads.nativeId);
  adText("attributionAppToken", s.ads.attributionAppToken);
  adText("attributionEnvironment", s.ads.attributionEnvironment);
  adText("attributionLogLevel", s.ads.attributionLogLevel);
  adText("inventory", s.ads.inventory);
  if (const Json* j = Find(doc, {"ads", "isTestAds"}); j && j->is_boolean()) s.ads.isTestAds = j->get<bool>();
  return s;
}

bool Settings::Load() {
  State& s = S();
  s.loaded = Settings{};
  std::optional<std::string> text = engine::Resources::LoadText(kResource);
  std::string error = "the file is missing";
  std::optional<Settings> parsed = text ? Parse(*text, &error) : std::nullopt;
  if (parsed)
    s.loaded = std::move(*parsed);
  else
    engine::Log::Errorf("Settings: cannot read {}.json: {}", kResource, error);
  ApplyOverrides();
  return parsed.has_value();
}

const Settings& Settings::Current() { return S().current; }

void Settings::SetProbeUrl(std::string url) {
  S().probeOverride = std::move(url);
  ApplyOverrides();
}

void Settings::SetRemoteConfigUrl(std::string url) {
  S().remoteConfigOverride = std::move(url);
  ApplyOverrides();
}

void Settings::Reset() { S() = State{}; }

}  // namespace game
