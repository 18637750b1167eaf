/*
 * Reads the settings JSON into a Settings value and serves it with overrides laid on top. Parse is
 * a pure conversion that tolerates absent or mistyped keys; Load adds the resource read and the
 * check for required remote defaults. Loaded values, overrides and their merged result live in one
 * static State. Load and the setters finish with ApplyOverrides, which recomputes the merged
 * result that Current returns.
 */
#include "game/platform/Settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// `current` is derived from the other members. Overrides are stored apart from `loaded` so that a
// later Load cannot erase them.
struct State {
  Settings loaded;
  Settings current;
  std::string probeOverride;
  std::string remoteConfigOverride;
  std::string applicationIdOverride;
};

State& S() {
  // Built on the first call, so it does not depend on the initialization order of other statics.
  static State state;
  return state;
}

void ApplyOverrides() {
  State& s = S();
  // Starting from the loaded values lets a dropped override uncover them: with \"a\" in the file
  // and \"b\" as override, setting the override to \"\" gives \"a\" again.
  s.current = s.loaded;
  if (!s.probeOverride.empty()) s.current.probeUrl = s.probeOverride;
  if (!s.remoteConfigOverride.empty()) s.current.remoteConfigUrl = s.remoteConfigOverride;
  if (!s.applicationIdOverride.empty()) s.current.applicationId = s.applicationIdOverride;
}

/// `object[a][b]`, or null when any step is missing.
const Json* Find(const Json& object, std::initializer_list<const char*> path) {
  const Json* at = &object;
  for (const char* key : path) {
    // Checked at each step, so a path running through a string or an array ends in null instead of
    // an error.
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

// Entries that are not objects are dropped; an object without a title or text stays, with that
// part empty.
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
  std::string why;
  std::optional<Json> parsed = engine::JsonReader::Parse<Json>(text, &why);
  if (!parsed || !parsed->is_object()) {
    // `why` holds a reason only when parsing failed; valid JSON of another kind, such as an array,
    // gets its own message.
    if (error) *error = parsed ? "the settings are not a JSON object" : "the settings are " + why;
    return std::nullopt;
  }
  const Json& doc = *parsed;
  Settings s;
  s.remoteConfigUrl = Text(doc, {"remoteConfig", "url"});
  // Values that are not strings are stored as compact JSON, so an empty array becomes the text [].
  // The replace handler substitutes invalid UTF-8, where the default one would throw.
  if (const Json* defaults = Find(doc, {"remoteConfig", "defaults"}); defaults && defaults->is_object())
    for (const auto& [key, value] : defaults->items())
      s.remoteDefaults.push_back({key, value.is_string() ? value.get<std::string>()
                                                         : value.dump(-1, ' ', false, Json::error_handler_t::replace)});
  s.probeUrl = Text(doc, {"connectivity", "probeUrl"});
  s.applicationId = Text(doc, {"store", "applicationId"});
  s.weekdayNotifications = Texts(doc, "weekday");
  s.weekendNotifications = Texts(doc, "weekend");
  // Unlike Text, this leaves `out` alone when the key is missing or not a string, so defaults such
  // as \"sandbox\" and \"info\" survive.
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

bool Settings::Load(std::string* error) {
  State& s = S();
  // Cleared before reading, so a failed load does not keep values from an earlier one.
  s.loaded = Settings{};
  std::optional<std::string> text = engine::Resources::LoadText(kResource);
  std::string why = "the file is missing";
  std::optional<Settings> parsed = text ? Parse(*text, &why) : std::nullopt;
  // The first missing key rejects the whole file and is the one reported; the reset makes the next
  // pass leave the loop.
  for (const char* key : kRequiredRemoteDefaults) {
    if (!parsed) break;
    auto given = [key](const DefaultFirebaseRemoteConfigItem& item) { return item.key == key; };
    if (std::none_of(parsed->remoteDefaults.begin(), parsed->remoteDefaults.end(), given)) {
      why = fmt::format("no remote default \"{}\" in remoteConfig.defaults", key);
      parsed.reset();
    }
  }
  if (parsed) {
    // Moving out the value leaves the optional engaged, so has_value() below still reports
    // success.
    s.loaded = std::move(*parsed);
  } else {
    engine::Log::Errorf("Settings: cannot read {}.json: {}", kResource, why);
    if (error) *error = fmt::format("{}.json: {}", kResource, why);
  }
  // Runs after a failure too, so overrides work without a readable file.
  ApplyOverrides();
  return parsed.has_value();
}

// The reference is to shared state: a later Load, setter or Reset changes what its holder sees.
const Settings& Settings::Current() { return S().current; }

void Settings::SetProbeUrl(std::string url) {
  S().probeOverride = std::move(url);
  ApplyOverrides();
}

void Settings::SetRemoteConfigUrl(std::string url) {
  S().remoteConfigOverride = std::move(url);
  ApplyOverrides();
}

void Settings::SetApplicationId(std::string id) {
  S().applicationIdOverride = std::move(id);
  ApplyOverrides();
}

void Settings::Reset() { S() = State{}; }

}  // namespace game
