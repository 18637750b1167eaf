/*
 * Keeps the notification schedule in one JSON document on disk. Construction runs Load, which
 * parses the file, skips entries it cannot use and hands the rest to Restore. From then on the
 * base class calls OnChanged after each change, and that writes the whole document again from the
 * in-memory lists. Reading and writing meet in the JSON keys, so a key renamed in ToJson has to be
 * renamed in Load too.
 */
#include "sdk/notifications/LocalNotifications.h"

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

// Importance is stored as its number and the fire time as FormatLocalTime text, the forms Load
// turns back into values.
Json ToJson(const LocalNotifications& n) {
  Json groups = Json::array(), channels = Json::array(), scheduled = Json::array();
  for (const auto& g : n.groups()) groups.push_back({{"id", g.id}, {"name", g.name}});
  for (const auto& c : n.channels())
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"description", c.description},
                        {"importance", static_cast<int>(c.importance)},
                        {"group", c.group}});
  for (const auto& s : n.scheduled())
    scheduled.push_back({{"id", s.id},
                         {"channel", s.channel},
                         {"title", s.notification.title},
                         {"text", s.notification.text},
                         {"smallIcon", s.notification.smallIcon},
                         {"largeIcon", s.notification.largeIcon},
                         {"fireTime", FormatLocalTime(s.notification.fireTime)}});
  return {{"channelGroups", groups}, {"channels", channels}, {"scheduled", scheduled}};
}

// A missing key or a value of another kind gives the empty text, where a bare get would throw on
// the wrong kind.
std::string Text(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number written with a fraction, such as 3.0, is not an integer to the parser and yields the
// fallback.
int Int(const Json& j, const char* key, int fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void LocalNotifications::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::optional<std::string> text = engine::AtomicFile::Read(file_);
  // Failed reads and malformed text both become a null value here, so the single object test below
  // covers them.
  Json doc = text ? engine::JsonReader::Parse<Json>(*text).value_or(Json()) : Json();
  if (!doc.is_object()) {
    engine::Log::Warningf("Notifications: {} is not a schedule; starting with none", file_.string());
    return;
  }
  std::vector<NotificationChannelGroup> groups;
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> scheduled;
  for (const Json& g : doc.value("channelGroups", Json::array()))
    if (g.is_object()) groups.push_back({Text(g, "id"), Text(g, "name")});
  for (const Json& c : doc.value("channels", Json::array()))
    if (c.is_object())
      channels.push_back({Text(c, "id"), Text(c, "name"), Text(c, "description"),
                          static_cast<Importance>(Int(c, "importance", static_cast<int>(Importance::Default))),
                          Text(c, "group")});
  for (const Json& s : doc.value("scheduled", Json::array())) {
    if (!s.is_object()) continue;
    // An entry without a readable fire time is left out alone; the entries around it are still
    // restored.
    std::optional<LocalTime> at = ParseLocalTime(Text(s, "fireTime"));
    if (!at) continue;
    scheduled.push_back({Int(s, "id", 0),
                         Text(s, "channel"),
                         {Text(s, "title"), Text(s, "text"), Text(s, "smallIcon"), Text(s, "largeIcon"), *at}});
  }
  // Restore does not call OnChanged, so loading a schedule never rewrites the file it came from.
  Restore(std::move(groups), std::move(channels), std::move(scheduled));
}

void LocalNotifications::OnChanged() {
  std::error_code ec;
  // The error code is not examined: if the folder cannot be made, the write below fails and
  // reports it.
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  std::string error;
  // Invalid UTF-8 in a title or text is replaced, because dump would otherwise throw. The flag is
  // never cleared, so a disk that stays unwritable logs one error and not one per change.
  if (!engine::AtomicFile::Write(file_, ToJson(*this).dump(2, ' ', false, Json::error_handler_t::replace), &error) &&
      !writeFailureLogged_) {
    writeFailureLogged_ = true;
    engine::Log::Errorf("Notifications: cannot keep the schedule in {}: {}", file_.string(), error);
  }
}

std::shared_ptr<PermissionRequest> LocalNotifications::RequestPermission() {
  auto request = std::make_shared<PermissionRequest>();
  // Posting the answer lets the caller receive the request while it is still Pending. The lambda
  // shares ownership, so the request outlives a caller that drops it.
  engine::Engine::Get().Post([request] { request->Answer(PermissionStatus::Allowed); });
  return request;
}

}  // namespace sdk
