/*
 * Keeps the schedule in memory and decides when a subclass hears of a change. Edits end in
 * Changed, which calls OnChanged at once or, inside a batch, only sets a mark that the outermost
 * EndChanges turns into one call. Restore bypasses this, so loading a kept schedule does not count
 * as a change to store.
 */
#include "sdk/notifications/NotificationsBase.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace sdk {
namespace {

/// Puts `item` in place of the entry with its id, or at the end.
template <class T>
void Upsert(std::vector<T>& list, const T& item) {
  auto it = std::find_if(list.begin(), list.end(), [&](const T& e) { return e.id == item.id; });
  if (it == list.end()) {
    list.push_back(item);
  } else {
    *it = item;
  }
}

}  // namespace

void NotificationsBase::CancelAllScheduledNotifications() {
  scheduled_.clear();
  Changed();
}

void NotificationsBase::RegisterChannelGroup(const NotificationChannelGroup& group) {
  Upsert(groups_, group);
  Changed();
}

void NotificationsBase::RegisterChannel(const NotificationChannel& channel) {
  Upsert(channels_, channel);
  Changed();
}

int NotificationsBase::SendNotification(const Notification& notification, const std::string& channelId) {
  bool known = std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; });
  if (!known) {
    engine::Log::Warningf("Notifications: no channel \"{}\"; the notification is dropped", channelId);
    return -1;
  }
  // Taken only after the channel check, so a dropped notification uses up no id.
  int id = nextId_++;
  scheduled_.push_back({id, channelId, notification});
  Changed();
  return id;
}

void NotificationsBase::BeginChanges() { ++openBatches_; }

void NotificationsBase::EndChanges() {
  if (openBatches_ == 0) {
    engine::Log::Errorf("Notifications: a batch of changes ended that never began");
    return;
  }
  // With two nested batches the count goes 2, 1, 0; a change marked in the inner one is reported
  // at 0.
  if (--openBatches_ > 0 || !changedInBatch_) return;
  changedInBatch_ = false;
  OnChanged();
}

void NotificationsBase::Changed() {
  if (openBatches_ > 0) {
    changedInBatch_ = true;
    return;
  }
  OnChanged();
}

void NotificationsBase::Restore(std::vector<NotificationChannelGroup> groups, std::vector<NotificationChannel> channels,
                                std::vector<ScheduledNotification> scheduled) {
  groups_ = std::move(groups);
  channels_ = std::move(channels);
  scheduled_ = std::move(scheduled);
  nextId_ = 1;
  // Kept ids 3 and 7 make the next one 8; an empty schedule starts at 1.
  for (const auto& s : scheduled_) nextId_ = std::max(nextId_, s.id + 1);
}

}  // namespace sdk
