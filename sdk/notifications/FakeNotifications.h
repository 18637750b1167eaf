#pragma once
// FakeNotifications: the test double of the local-notification service. It keeps the schedule
// in memory, counts cancellations and the changes a stored schedule would be written for, and
// leaves every permission request pending until the test answers it.

#include "sdk/notifications/NotificationsBase.h"

namespace sdk {

class FakeNotifications : public NotificationsBase {
 public:
  void CancelAllScheduledNotifications() override {
    ++cancelAllCalls;
    NotificationsBase::CancelAllScheduledNotifications();
  }
  std::shared_ptr<PermissionRequest> RequestPermission() override {
    requests.push_back(std::make_shared<PermissionRequest>());
    return requests.back();
  }

  int cancelAllCalls = 0;
  /// Changes outside a batch, and batches that changed something: the writes of a stored schedule.
  int changesStored = 0;
  /// Every permission request made, in order; answer them with PermissionRequest::Answer.
  std::vector<std::shared_ptr<PermissionRequest>> requests;

 private:
  void OnChanged() override { ++changesStored; }
};

}  // namespace sdk
