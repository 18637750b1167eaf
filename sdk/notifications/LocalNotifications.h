#pragma once
// LocalNotifications: the desktop local-notification service. The schedule and the channels
// are kept in a JSON file (notifications.json in the data directory), rewritten atomically on
// every change and read back at start, as a phone keeps them across launches. A desktop asks
// no one: a permission request is granted on the next frame.

#include <filesystem>

#include "sdk/notifications/NotificationsBase.h"

namespace sdk {

class LocalNotifications : public NotificationsBase {
 public:
  static constexpr const char* kFileName = "notifications.json";

  /// Reads `file` when it exists; an unreadable one is logged and the schedule starts empty.
  explicit LocalNotifications(std::filesystem::path file);

  /// Needs a running Engine.
  std::shared_ptr<PermissionRequest> RequestPermission() override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void OnChanged() override;
  void Load();

  std::filesystem::path file_;
  bool writeFailureLogged_ = false;
};

}  // namespace sdk
