/*
 * Exercises the local-time text format and the LocalNotifications schedule together with the file
 * it keeps. Tests build a service on a path in a temporary directory, change it, then check it
 * directly, as raw JSON, or through a second service on the same path. ScheduleChanges scopes
 * group changes and so decide when storing happens, which a write observer on AtomicFile makes
 * countable. Rejected input shows up as captured log lines, and a permission request is answered
 * by running an engine frame.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/notifications/LocalNotifications.h"
#include "tests/sdk/TempDir.h"

namespace sdk::test {
namespace {

using namespace std::chrono;

// The last field is the group, which reads back as "Main" from the stored file;
// Importance::Default is stored as the number 3.
const NotificationChannel kChannel{"channel_id", "Default Channel", "Generic notifications", Importance::Default,
                                   "Main"};

Notification At(LocalTime t, std::string title) { return {std::move(title), "text", "icon_small", "icon_large", t}; }

TEST(LocalTime, FormatsAndParsesBack) {
  LocalTime t = local_days{year{2024} / May / 8} + hours{19} + minutes{5} + seconds{9};
  EXPECT_EQ(FormatLocalTime(t), "2024-05-08T19:05:09");
  EXPECT_EQ(ParseLocalTime("2024-05-08T19:05:09"), t);
  // Among these are a date alone, a day February lacks, hour 24, and a zone letter on what is a
  // zoneless local time.
  for (const char* bad : {"", "2024-05-08", "2024-02-30T10:00:00", "2024-05-08T24:00:00", "2024-05-08T10:00:00Z"})
    EXPECT_FALSE(ParseLocalTime(bad).has_value()) << bad;
}

TEST(LocalNotifications, KeepsTheScheduleInItsFileAcrossRuns) {
  TempDir dir;
  auto file = dir / "data" / LocalNotifications::kFileName;
  LocalTime first = local_days{year{2024} / May / 8} + hours{19};
  {
    LocalNotifications n(file);
    n.RegisterChannelGroup({"Main", "Main notifications"});
    n.RegisterChannel(kChannel);
    n.SendNotification(At(first - hours{24}, "stale"), "channel_id");
    // Cancelling empties the schedule but does not restart the ids: "stale" took 1, so "one" gets
    // 2 and "two" gets 3.
    n.CancelAllScheduledNotifications();
    EXPECT_EQ(n.SendNotification(At(first, "one"), "channel_id"), 2);
    n.SendNotification(At(first + hours{11}, "two"), "channel_id");
  }
  std::ifstream in(file);
  auto doc = nlohmann::json::parse(in);
  ASSERT_EQ(doc["scheduled"].size(), 2u);
  EXPECT_EQ(doc["scheduled"][0]["title"], "one");
  EXPECT_EQ(doc["scheduled"][0]["fireTime"], "2024-05-08T19:00:00");
  // 19:00 on 8 May plus 11 hours crosses midnight, so the date in the text has to move on too.
  EXPECT_EQ(doc["scheduled"][1]["fireTime"], "2024-05-09T06:00:00");
  EXPECT_EQ(doc["channels"][0]["importance"], 3);
  EXPECT_EQ(doc["channels"][0]["group"], "Main");

  LocalNotifications again(file);
  ASSERT_EQ(again.scheduled().size(), 2u);
  EXPECT_EQ(again.scheduled()[1].notification.fireTime, first + hours{11});
  EXPECT_EQ(again.channels().size(), 1u);
  // The file held ids 2 and 3, hence 4; restarting at 1 would soon hand out an id that is still
  // scheduled.
  EXPECT_EQ(again.SendNotification(At(first, "three"), "channel_id"), 4) << "ids go on after the kept ones";
}

TEST(LocalNotifications, ABatchOfChangesIsStoredOnceWhenTheOutermostBatchEnds) {
  TempDir dir;
  const auto file = dir / LocalNotifications::kFileName;
  std::vector<std::filesystem::path> writes;
  // The observer refers to the local `writes` but is installed globally, so it is taken off again
  // below; left in place, a later store would append to a dead vector.
  engine::AtomicFile::SetWriteObserver([&](const std::filesystem::path& path) { writes.push_back(path); });
  LocalTime first = local_days{year{2024} / May / 8} + hours{19};
  {
    LocalNotifications n(file);
    {
      ScheduleChanges outer(n);
      n.RegisterChannel(kChannel);
      {
        ScheduleChanges inner(n);
        n.CancelAllScheduledNotifications();
        n.SendNotification(At(first, "one"), "channel_id");
      }
      // The inner batch has ended by now while the outer one is still open, so closing the inner
      // one must not have stored anything.
      n.SendNotification(At(first + hours{11}, "two"), "channel_id");
      EXPECT_TRUE(writes.empty()) << "nothing is stored while a batch is open";
      EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(writes, std::vector<std::filesystem::path>{file}) << "one write for the whole batch";
    { ScheduleChanges nothing(n); }
    EXPECT_EQ(writes.size(), 1u) << "a batch that changed nothing stores nothing";
    n.SendNotification(At(first + hours{24}, "three"), "channel_id");
    EXPECT_EQ(writes.size(), 2u) << "outside a batch every change is stored";
  }
  engine::AtomicFile::SetWriteObserver({});
  std::ifstream in(file);
  auto doc = nlohmann::json::parse(in);
  ASSERT_EQ(doc["scheduled"].size(), 3u);
  EXPECT_EQ(doc["scheduled"][1]["title"], "two");
  EXPECT_EQ(doc["channels"].size(), 1u);
}

TEST(LocalNotifications, ANotificationOnAnUnknownChannelIsDropped) {
  TempDir dir;
  LocalNotifications n(dir / LocalNotifications::kFileName);
  engine::LogCapture cap;
  EXPECT_EQ(n.SendNotification(At(LocalTime{}, "x"), "nowhere"), -1);
  EXPECT_TRUE(n.scheduled().empty());
  EXPECT_EQ(cap.Count("no channel \"nowhere\""), 1);
}

TEST(LocalNotifications, AFileThatIsNotAScheduleStartsEmpty) {
  TempDir dir;
  auto file = dir / LocalNotifications::kFileName;
  std::ofstream(file) << "[oops";
  // Capturing starts before construction because the constructor itself reads the file and logs
  // the complaint.
  engine::LogCapture cap;
  LocalNotifications n(file);
  EXPECT_TRUE(n.scheduled().empty());
  EXPECT_EQ(cap.Count("is not a schedule"), 1);
}

TEST(LocalNotifications, PermissionIsPendingThenGranted) {
  engine::Engine engine;
  TempDir dir;
  LocalNotifications n(dir / LocalNotifications::kFileName);
  auto request = n.RequestPermission();
  EXPECT_EQ(request->Status(), PermissionStatus::Pending);
  // The answer arrives with a frame, which is why the status read straight after the request is
  // still Pending.
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(request->Status(), PermissionStatus::Allowed);
}

}  // namespace
}  // namespace sdk::test
