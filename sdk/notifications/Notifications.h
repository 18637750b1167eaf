#pragma once
// Notifications: the device's local-notification service — channels, a schedule of
// notifications at local dates and times, and the permission to show them.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

/// A wall-clock date and time where the player is (no time zone attached).
using LocalTime = std::chrono::local_seconds;

/// "2024-05-08T19:00:00".
std::string FormatLocalTime(LocalTime t);
/// The inverse of FormatLocalTime; nullopt for any other text.
std::optional<LocalTime> ParseLocalTime(std::string_view text);

/// How strongly a channel's notifications interrupt, on the service's 0 to 4 scale.
enum class Importance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

struct NotificationChannelGroup {
  std::string id;
  std::string name;
};

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
  std::string group;
};

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  LocalTime fireTime{};
};

enum class PermissionStatus { Pending, Allowed, Denied };

/// One request for the permission to notify: pending until the player (or the platform)
/// answers. Main thread.
class PermissionRequest {
 public:
  PermissionStatus Status() const { return status_; }
  void Answer(PermissionStatus status) { status_ = status; }

 private:
  PermissionStatus status_ = PermissionStatus::Pending;
};

class Notifications {
 public:
  virtual ~Notifications() = default;

  /// Removes every notification this application has scheduled.
  virtual void CancelAllScheduledNotifications() = 0;
  /// Registering an id again replaces what it held.
  virtual void RegisterChannelGroup(const NotificationChannelGroup& group) = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// Schedules `notification` on the channel `channelId`; returns its id, or -1 when it was not
  /// scheduled (no such channel).
  virtual int SendNotification(const Notification& notification, const std::string& channelId) = 0;
  /// Asks for the permission to notify; the request is pending until answered.
  virtual std::shared_ptr<PermissionRequest> RequestPermission() = 0;

  /// The changes made from BeginChanges to its matching EndChanges are one change of the
  /// schedule: a service that keeps its schedule somewhere stores it once, when the outermost
  /// batch ends, not once per notification. Batches nest.
  virtual void BeginChanges() = 0;
  virtual void EndChanges() = 0;
};

/// Holds a batch of schedule changes open while it lives (see Notifications::BeginChanges).
class ScheduleChanges {
 public:
  explicit ScheduleChanges(Notifications& service) : service_(service) { service_.BeginChanges(); }
  ~ScheduleChanges() { service_.EndChanges(); }
  ScheduleChanges(const ScheduleChanges&) = delete;
  ScheduleChanges& operator=(const ScheduleChanges&) = delete;

 private:
  Notifications& service_;
};

}  // namespace sdk
