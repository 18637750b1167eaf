#pragma once
// NotificationsBase: the schedule every local-notification service keeps — channel groups,
// channels and scheduled notifications, in memory. Subclasses decide where it is kept and how
// permission is answered.

#include <vector>

#include "sdk/notifications/Notifications.h"

namespace sdk {

struct ScheduledNotification {
  int id = 0;
  std::string channel;
  Notification notification;
};

class NotificationsBase : public Notifications {
 public:
  void CancelAllScheduledNotifications() override;
  void RegisterChannelGroup(const NotificationChannelGroup& group) override;
  void RegisterChannel(const NotificationChannel& channel) override;
  /// A notification on a channel not registered is logged and dropped, as the service does.
  int SendNotification(const Notification& notification, const std::string& channelId) override;
  void BeginChanges() override;
  void EndChanges() override;

  const std::vector<NotificationChannelGroup>& groups() const { return groups_; }
  const std::vector<NotificationChannel>& channels() const { return channels_; }
  /// In the order scheduled.
  const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }

 protected:
  /// Called after every change of the schedule or the channels made outside a batch, and once
  /// when a batch that changed something ends.
  virtual void OnChanged() {}
  /// Replaces everything (a schedule kept from an earlier run); ids go on after the largest.
  void Restore(std::vector<NotificationChannelGroup> groups, std::vector<NotificationChannel> channels,
               std::vector<ScheduledNotification> scheduled);

 private:
  std::vector<NotificationChannelGroup> groups_;
  std::vector<NotificationChannel> channels_;
  /// OnChanged now, or when the open batch ends.
  void Changed();

  std::vector<ScheduledNotification> scheduled_;
  int nextId_ = 1;
  int openBatches_ = 0;
  bool changedInBatch_ = false;
};

}  // namespace sdk
