/*
 * Turns the settings text into a `Settings` value and holds the one the process runs on. `Load`
 * calls `Read`, which fetches the resource and hands it to `Parse`; `Parse` touches no shared
 * state, so a text can be checked without changing what is in force. Readers walk the parsed
 * document and append to one shared fault list, and a single fault makes `Parse` return nothing.
 * The loaded values and the overrides are stored apart, and every change to either goes through
 * `ApplyOverrides`, except `Reset`, which replaces the whole state.
 */
#include "game/data/Settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "sdk/attribution/Attribution.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// `current` is derived from the other four fields and is never edited by itself. Keeping the
// overrides outside `loaded` lets them outlive a later `Load`.
struct State {
  Settings loaded;
  Settings current;
  std::string probeOverride;
  std::string remoteConfigOverride;
  std::string applicationIdOverride;
};

State& S() {
  static State state;
  return state;
}

void ApplyOverrides() {
  State& s = S();
  // Starting again from `loaded` is what brings the file's value back when an override is emptied;
  // patching `current` in place would leave the old override there.
  s.current = s.loaded;
  if (!s.probeOverride.empty()) s.current.probeUrl = s.probeOverride;
  if (!s.remoteConfigOverride.empty()) s.current.remoteConfigUrl = s.remoteConfigOverride;
  if (!s.applicationIdOverride.empty()) s.current.applicationId = s.applicationIdOverride;
}

/// Reads the keys of one object of the settings, noting every value of the wrong kind under its
/// path ("connectivity.probeUrl: expected a string").
class SettingsReader {
 public:
  // Holds a pointer into the parsed document and a reference to the caller's fault list, so both
  // must outlive the reader. A null `object` is valid: every lookup then finds nothing.
  SettingsReader(const Json* object, std::string path, std::vector<std::string>& faults)
      : object_(object), path_(std::move(path)), faults_(faults) {}

  /// The object at `key`: a reader of nothing when the key is absent or not an object (noted).
  SettingsReader Object(const char* key) const {
    const Json* j = Find(key);
    if (j && !j->is_object()) {
      Fault(key, "expected an object");
      j = nullptr;
    }
    // Returned even when `j` is null, so callers can chain reads without checking; each field then
    // keeps its default.
    return SettingsReader(j, PathOf(key), faults_);
  }
  void Text(const char* key, std::string& out) const {
    const Json* j = Find(key);
    if (!j) return;
    if (!j->is_string()) return Fault(key, "expected a string");
    out = j->get<std::string>();
  }
  void Flag(const char* key, bool& out) const {
    const Json* j = Find(key);
    if (!j) return;
    if (!j->is_boolean()) return Fault(key, "expected true or false");
    out = j->get<bool>();
  }
  /// A list of objects, each read by `read` with a reader of its own.
  template <class Read>
  void List(const char* key, Read&& read) const {
    const Json* j = Find(key);
    if (!j) return;
    if (!j->is_array()) return Fault(key, "expected a list");
    for (size_t i = 0; i < j->size(); ++i) {
      // The index becomes part of the path: a bad second weekday entry is noted as
      // "notifications.weekday[1]: expected an object". The loop goes on so that later entries are
      // checked too.
      std::string at = fmt::format("{}[{}]", key, i);
      if (!(*j)[i].is_object()) {
        Fault(at.c_str(), "expected an object");
        continue;
      }
      read(SettingsReader(&(*j)[i], PathOf(at.c_str()), faults_));
    }
  }

  const Json* Find(const char* key) const {
    if (!object_) return nullptr;
    auto it = object_->find(key);
    // A key holding JSON null counts as present, so `Text` or `Flag` notes it as the wrong kind
    // instead of treating it as absent.
    return it == object_->end() ? nullptr : &*it;
  }
  const Json* Here() const { return object_; }
  std::string PathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
  void Fault(const char* key, const std::string& why) const { faults_.push_back(PathOf(key) + ": " + why); }

 private:
  const Json* object_;
  std::string path_;
  std::vector<std::string>& faults_;
};

/// The defaults of the two remote values the game reads hold what it reads from them.
void CheckRemoteDefault(const SettingsReader& defaults, const char* key) {
  const Json* value = defaults.Find(key);
  if (!value) return;
  // Every key other than "AdConfigParam" falls to the list-of-strings check below, so a new
  // required default of another shape needs its own branch here.
  if (std::string_view(key) == "AdConfigParam") {
    if (!value->is_object()) return defaults.Fault(key, "expected an object");
    for (const char* gap : {"interGap", "appOpenGap"}) {
      auto it = value->find(gap);
      if (it == value->end()) continue;
      // The kind is tested first because `get` throws on a non-number. 30 passes, 30.0 is a float
      // and is refused, and 2147483648 is one past the 32-bit limit.
      if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > std::numeric_limits<int32_t>::max())
        defaults.Fault(fmt::format("{}.{}", key, gap).c_str(), "expected whole seconds, 0 or more");
    }
  } else if (!value->is_array() ||
             !std::all_of(value->begin(), value->end(), [](const Json& device) { return device.is_string(); })) {
    defaults.Fault(key, "expected a list of strings");
  }
}

}  // namespace

std::optional<Settings> Settings::Parse(std::string_view text, std::string* error) {
  std::string why;
  std::optional<Json> parsed = engine::JsonReader::Parse<Json>(text, &why);
  if (!parsed || !parsed->is_object()) {
    if (error) *error = parsed ? "the settings are not a JSON object" : "the settings are " + why;
    return std::nullopt;
  }
  std::vector<std::string> faults;
  const SettingsReader doc(&*parsed, "", faults);
  Settings s;

  const SettingsReader remote = doc.Object("remoteConfig");
  remote.Text("url", s.remoteConfigUrl);
  const SettingsReader defaults = remote.Object("defaults");
  if (const Json* given = defaults.Here())
    for (const auto& [key, value] : given->items())
      s.remoteDefaults.push_back({key, value.is_string() ? value.get<std::string>()
                                                         : value.dump(-1, ' ', false, Json::error_handler_t::replace)});
  // Runs even when `remoteConfig` or its `defaults` is absent, in which case each required key is
  // noted as missing.
  for (const char* key : kRequiredRemoteDefaults) {
    if (!defaults.Find(key)) faults.push_back(fmt::format("no remote default \"{}\" in remoteConfig.defaults", key));
    CheckRemoteDefault(defaults, key);
  }

  doc.Object("connectivity").Text("probeUrl", s.probeUrl);
  doc.Object("store").Text("applicationId", s.applicationId);
  const SettingsReader notifications = doc.Object("notifications");
  auto readTexts = [&](const char* key, std::vector<NotificationText>& texts) {
    notifications.List(key, [&](const SettingsReader& entry) {
      // The entry is added before its fields are read, so one lacking a title or text is kept with
      // that string empty.
      NotificationText& t = texts.emplace_back();
      entry.Text("title", t.title);
      entry.Text("text", t.text);
    });
  };
  readTexts("weekday", s.weekdayNotifications);
  readTexts("weekend", s.weekendNotifications);

  const SettingsReader ads = doc.Object("ads");
  ads.Text("appOpenId", s.ads.appOpenId);
  ads.Text("bannerId", s.ads.bannerId);
  ads.Text("interstitialId", s.ads.interstitialId);
  ads.Text("rewardedId", s.ads.rewardedId);
  ads.Text("nativeId", s.ads.nativeId);
  ads.Text("attributionAppToken", s.ads.attributionAppToken);
  ads.Text("attributionEnvironment", s.ads.attributionEnvironment);
  ads.Text("attributionLogLevel", s.ads.attributionLogLevel);
  ads.Text("inventory", s.ads.inventory);
  ads.Flag("isTestAds", s.ads.isTestAds);
  // Only the success of the conversion matters here; the settings keep the string. The check also
  // covers the default when the key is absent.
  sdk::AttributionEnvironment environment{};
  if (!sdk::ParseAttributionEnvironment(s.ads.attributionEnvironment, environment))
    ads.Fault("attributionEnvironment", fmt::format("\"{}\" is not an attribution environment", s.ads.attributionEnvironment));
  sdk::AttributionLogLevel logLevel{};
  if (!sdk::ParseAttributionLogLevel(s.ads.attributionLogLevel, logLevel))
    ads.Fault("attributionLogLevel", fmt::format("\"{}\" is not an attribution log level", s.ads.attributionLogLevel));
  // The inventory is read as a content resource: a name climbing out of the folder is refused.
  if (!engine::Resources::IsInsideContent(s.ads.inventory))
    ads.Fault("inventory", fmt::format("\"{}\" is not a path inside the content folder", s.ads.inventory));

  // Tested only at the end, so one run reports every fault together. On success `error` is left as
  // it was.
  if (!faults.empty()) {
    if (error) {
      error->clear();
      for (const std::string& fault : faults) *error += (error->empty() ? "" : "; ") + fault;
    }
    return std::nullopt;
  }
  return s;
}

std::optional<Settings> Settings::Read(std::string* error) {
  std::optional<std::string> text = engine::Resources::LoadText(kResource);
  // Stands only when no text was loaded; a failing `Parse` overwrites it.
  std::string why = "the file is missing";
  std::optional<Settings> parsed = text ? Parse(*text, &why) : std::nullopt;
  if (!parsed && error) *error = fmt::format("{}.json: {}", kResource, why);
  return parsed;
}

bool Settings::Load(std::string* error) {
  State& s = S();
  // Cleared before reading, so a failed load leaves defaults and not the values of an earlier one.
  s.loaded = Settings{};
  std::string why;
  std::optional<Settings> read = Read(&why);
  if (read) {
    s.loaded = std::move(*read);
  } else {
    engine::Log::Errorf("Settings: cannot read {}", why);
    if (error) *error = why;
  }
  // Needed after a failure too: it moves the cleared settings into `current` and lays the
  // overrides over them.
  ApplyOverrides();
  return read.has_value();
}

// The reference stays valid for the whole run, but its contents change with each load, override or
// reset; copy a string that must be kept.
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

// Drops the overrides as well, unlike `Load`.
void Settings::Reset() { S() = State{}; }

}  // namespace game
