/*
 * Loads the game settings from shipped, handwritten and missing files and checks the values, the
 * overrides and the reasons given for a refusal. The current settings are shared by the process,
 * so the fixture resets them after each test, and a failed load must leave them empty. The last
 * test passes loaded settings through the desktop setup into real components and reads back the
 * files their services write.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/platform/FirebaseController.h"
#include "game/platform/PlatformSetup.h"
#include "game/platform/PushNotification.h"
#include "game/data/Settings.h"
#include "tests/game/platform/PlatformFixture.h"
#include "tests/sdk/TempDir.h"

namespace game::test {
namespace {

class SettingsTest : public PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_TRUE(engine::Resources::SetContentDirectory(std::getenv("TIPTOE_CONTENT")));
  }
  void TearDown() override {
    Settings::Reset();
    PlatformFixture::TearDown();
  }
};

TEST_F(SettingsTest, TheShippedSettingsHoldDefaultsProbeAndTexts) {
  ASSERT_TRUE(Settings::Load());
  const Settings& s = Settings::Current();
  // The values are parsed before they are compared, so spacing or key order in the shipped file
  // does not matter.
  std::map<std::string, nlohmann::json> defaults;
  for (const auto& item : s.remoteDefaults) defaults[item.key] = nlohmann::json::parse(item.value);
  EXPECT_EQ(defaults.at("AdConfigParam"), nlohmann::json::parse(R"({"interGap":25,"appOpenGap":20})"));
  EXPECT_EQ(defaults.at("TestDevices"), nlohmann::json::array());
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(s.probeUrl.rfind("https://", 0), 0u);
  EXPECT_FALSE(s.applicationId.empty());
  EXPECT_GE(s.weekdayNotifications.size(), 3u);
  EXPECT_GE(s.weekendNotifications.size(), 2u);
  for (const auto* set : {&s.weekdayNotifications, &s.weekendNotifications})
    for (const auto& t : *set) {
      EXPECT_FALSE(t.title.empty());
      EXPECT_FALSE(t.text.empty());
    }
}

TEST_F(SettingsTest, CommandLineOverridesHoldAcrossLoads) {
  // The overrides are set before the load, which must not replace them with the values in the
  // file.
  Settings::SetProbeUrl("http://127.0.0.1:9/probe");
  Settings::SetRemoteConfigUrl("file:///tmp/remote.json");
  Settings::SetApplicationId("org.example.sneak");
  ASSERT_TRUE(Settings::Load());
  EXPECT_EQ(Settings::Current().applicationId, "org.example.sneak");
  EXPECT_EQ(Settings::Current().probeUrl, "http://127.0.0.1:9/probe");
  EXPECT_EQ(Settings::Current().remoteConfigUrl, "file:///tmp/remote.json");
  EXPECT_FALSE(Settings::Current().remoteDefaults.empty()) << "the rest comes from the file";
  // The file's address returns without another load, so the loaded value has to be kept apart from
  // the override.
  Settings::SetProbeUrl("");
  EXPECT_EQ(Settings::Current().probeUrl.rfind("https://", 0), 0u) << "an empty override drops it";
}

TEST_F(SettingsTest, MalformedSettingsAreReportedAndLeaveEmptySettings) {
  std::string why;
  // Valid JSON, but an array where the settings need an object.
  EXPECT_FALSE(Settings::Parse("[1,2]", &why));
  EXPECT_FALSE(why.empty());
  // Absent keys leave their settings empty; a value of the wrong kind refuses the whole file.
  auto partial = Settings::Parse(
      R"({"remoteConfig": {"defaults": {"AdConfigParam": {}, "TestDevices": []}},
          "notifications": {"weekday": [{"title": "t"}]}})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->probeUrl, "");
  EXPECT_EQ(partial->applicationId, "");
  ASSERT_EQ(partial->weekdayNotifications.size(), 1u);
  EXPECT_EQ(partial->weekdayNotifications[0].text, "");
  EXPECT_FALSE(Settings::Parse(R"({"remoteConfig": {"defaults": {"AdConfigParam": {}, "TestDevices": []}},
                                   "connectivity": {"probeUrl": 5}, "notifications": {"weekday": [{"title": "t"}, 3]}})",
                               &why));
  // Both faults are listed in one string, joined by a semicolon, so parsing does not stop at the
  // first. The exact match also shows that the text of the earlier failure was replaced.
  EXPECT_EQ(why, "connectivity.probeUrl: expected a string; notifications.weekday[1]: expected an object");

  sdk::test::TempDir empty;
  ASSERT_TRUE(engine::Resources::SetContentDirectory(empty.path()));
  engine::LogCapture cap;
  // Without an error argument the reason goes to the log.
  EXPECT_FALSE(Settings::Load());
  EXPECT_EQ(cap.Count("Settings: cannot read settings.json"), 1);
  EXPECT_TRUE(Settings::Current().remoteDefaults.empty());
}

TEST_F(SettingsTest, SettingsTheGameCannotRunOnAreRefusedWithOneReason) {
  struct Case {
    const char* text;  ///< null: no file
    const char* error;
  };
  // The null entry writes no file, while the empty string writes an empty one; the two have
  // different messages. The entry with only TestDevices is well-formed but lacks a default the
  // game needs.
  for (const Case& c : {Case{nullptr, "settings.json: the file is missing"},
                        Case{"", "settings.json: the settings are not valid JSON at byte 1"},
                        Case{"[]", "settings.json: the settings are not a JSON object"},
                        Case{R"({"remoteConfig": {"defaults": {"TestDevices": []}}})",
                             "settings.json: no remote default \"AdConfigParam\" in remoteConfig.defaults"},
                        Case{"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
                             "settings.json: the settings are nested deeper than 64 levels"}}) {
    // A new directory for each case, so the one without a file cannot find the settings of
    // another.
    sdk::test::TempDir dir;
    if (c.text) std::ofstream(dir.path() / "settings.json") << c.text;
    ASSERT_TRUE(engine::Resources::SetContentDirectory(dir.path()));
    std::string error;
    EXPECT_FALSE(Settings::Load(&error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(Settings::Current().remoteDefaults.empty());
  }
}

TEST_F(SettingsTest, DesktopServicesKeepTheirFilesInTheDataDirectory) {
  ASSERT_TRUE(Settings::Load());
  sdk::test::TempDir data;
  // Set before the services are installed, so that their files land in the temporary directory.
  engine::Application::SetPersistentDataPath(data.path());
  PlatformSetup::InstallDesktopServices(Settings::Current());

  auto* firebase = engine::GameObject::Create("FirebaseController")->AddComponent<FirebaseController>();
  PlatformSetup::Configure(*firebase, Settings::Current());
  EXPECT_EQ(firebase->defaultParams.size(), Settings::Current().remoteDefaults.size());
  firebase->TrackEvent("level_start", "level", std::string("0"));

  engine::GameObject* go = engine::GameObject::Create("PushNotification");
  // Inactive until it is configured, because its start builds the schedule from the texts.
  go->SetActive(false);
  auto* push = go->AddComponent<PushNotification>();
  PlatformSetup::Configure(*push, Settings::Current());
  EXPECT_EQ(push->weekdayTitle.size(), Settings::Current().weekdayNotifications.size());
  EXPECT_EQ(push->weekdayDescribe[0], Settings::Current().weekdayNotifications[0].text);
  go->SetActive(true);
  // One frame starts the notification component, which writes its whole week of 14 entries.
  Frames(1);

  std::ifstream analytics(data / "analytics.jsonl");
  std::string line;
  // A fatal check, since parsing the line makes no sense if the event was not written. The file is
  // read while the service is still installed, so the event must already be on disk.
  ASSERT_TRUE(std::getline(analytics, line));
  EXPECT_EQ(nlohmann::json::parse(line)["event"], "level_start");
  std::ifstream schedule(data / "notifications.json");
  EXPECT_EQ(nlohmann::json::parse(schedule)["scheduled"].size(), 14u);
  // The data path is process-wide; clearing it keeps later tests from using a directory that is
  // removed when this one ends.
  engine::Application::SetPersistentDataPath({});
}

}  // namespace
}  // namespace game::test
