/*
 * Feeds JSON text straight to SkeletonJson::Parse and checks the data it builds and the faults it
 * refuses. The first two tests read valid skeletons, covering index and name lookups, defaults and
 * the sorting of keys. The table at the end runs one test per faulty file, and each must give a
 * null result, one logged error with the file's name, and the reason alone in the error string.
 */
#include "engine/anim/SkeletonJson.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/engine/anim/TestSkeleton.h"

namespace engine {
namespace {

TEST(SkeletonJson, ReadsBonesSlotsSkinsAndAnimations) {
  auto data = SkeletonJson::Parse(testing::kWalkerJson, "skeletons/walker.json");
  ASSERT_NE(data, nullptr);
  // The JSON holds no name of its own. It comes from the file name without folder and extension,
  // so "skeletons/walker.json" gives "walker".
  EXPECT_EQ(data->name, "walker");
  ASSERT_EQ(data->bones.size(), 3u);
  // Parents are kept as indexes into bones: root is 0, body 1 and arm 2, so the arm's parent is 1.
  EXPECT_EQ(data->bones[2].parent, 1);
  EXPECT_FLOAT_EQ(data->bones[2].rotation, 90);
  ASSERT_EQ(data->slots.size(), 3u);
  EXPECT_EQ(data->slots[1].attachment, "arm");
  ASSERT_NE(data->FindSkin("red"), nullptr);
  // Attachments are found by slot index plus name, so the slot's name is turned into its index
  // first.
  const AttachmentData* arm = data->FindSkin("red")->GetAttachment(data->FindSlot("arm"), "arm");
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->kind, AttachmentKind::Circle);
  // "ff0000" has no alpha digits and is read as fully opaque.
  EXPECT_EQ(arm->color, (Color{1, 0, 0, 1}));
  const Animation* walk = data->FindAnimation("walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_FLOAT_EQ(walk->duration, 0.5f);
  ASSERT_EQ(walk->events.size(), 3u);
  EXPECT_EQ(walk->events[1].name, "mid");
  // blink states no duration, so it gets the time of its last key, 0.2 s.
  EXPECT_FLOAT_EQ(data->FindAnimation("blink")->duration, 0.2f);
  // The animation's bones list holds the bones it moves, not those of the skeleton, so index 0 is
  // the arm here.
  EXPECT_EQ(data->FindAnimation("blink")->bones[0].scale[0].curve, Curve::Stepped);
}

TEST(SkeletonJson, KeysAreSortedByTime) {
  // Both lists are written latest first. After parsing, the key at time 0 with angle 5 must lead
  // the rotate list, and "early" must lead the events.
  auto data = SkeletonJson::Parse(R"({"bones": [{"name": "b"}], "animations": {"a": {
      "bones": {"b": {"rotate": [{"time": 1, "angle": 10}, {"time": 0, "angle": 5}]}},
      "events": [{"time": 0.9, "name": "late"}, {"time": 0.1, "name": "early"}]}}})",
                                  "sorted.json");
  ASSERT_NE(data, nullptr);
  const Animation& a = *data->FindAnimation("a");
  EXPECT_FLOAT_EQ(a.bones[0].rotate[0].value, 5);
  EXPECT_EQ(a.events[0].name, "early");
  // Without a stated duration the latest time counts, over bone keys and events alike: the key at
  // 1 lies after the event at 0.9.
  EXPECT_FLOAT_EQ(a.duration, 1);
}

struct BadFile {
  // Becomes the last part of the test's name, so it may hold letters, digits and underscores but
  // no spaces, and must be unique in the table.
  const char* what;
  const char* json;
  const char* reason;  // part of the logged line
};

class SkeletonJsonFaults : public ::testing::TestWithParam<BadFile> {};

TEST_P(SkeletonJsonFaults, AreLoggedWithTheFileNameAndGiveNoData) {
  LogCapture log;
  std::string error;
  EXPECT_EQ(SkeletonJson::Parse(GetParam().json, "broken.json", &error), nullptr);
  // This is an ASSERT because the checks below read Lines()[0]. The count also shows that one
  // fault gives one line, not a chain of follow-up errors.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains("broken.json")) << log.Lines()[0].text;
  EXPECT_TRUE(log.Contains(GetParam().reason)) << log.Lines()[0].text;
  // The caller gets the reason alone, the line content-check prints after the file's name.
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  // The logged line carries the file name in front and the same reason at its end, so the two
  // texts cannot drift apart.
  EXPECT_TRUE(log.Lines()[0].text.ends_with(error)) << log.Lines()[0].text;
}

// The expected reasons are fragments, so the wording around them may change. A parent must be
// listed before its child; a cycle fails by that same rule, because "a" names "b" before "b" has
// been read. 1e39 is a valid double but lies past the largest float, about 3.4e38. The four
// numbers of the short polygon make two points where three are needed, and the event at 0.6 lies
// past the stated duration of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, SkeletonJsonFaults,
    ::testing::Values(
        BadFile{"NotJson", R"({"bones": [)", "not valid JSON"},
        BadFile{"NotAnObject", R"([1, 2])", "must be an object"},
        BadFile{"BonesNotArray", R"({"bones": {}})", "\"bones\" must be an array"},
        BadFile{"ParentAfterChild", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
                "unknown bone \"b\""},
        BadFile{"ParentCycle", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})",
                "unknown bone \"b\""},
        BadFile{"NumberPastAFloat", R"({"bones": [{"name": "a", "x": 1e39}]})", "\"x\" is out of range"},
        BadFile{"PointPastAFloat",
                R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                    "skins": [{"name": "k", "attachments": {"s": {"x": {"points": [0, 0, 1, 1, 2, -1e300]}}}}]})",
                "a point is out of range"},
        BadFile{"DuplicateBone", R"({"bones": [{"name": "a"}, {"name": "a"}]})", "appears twice"},
        BadFile{"NumberAsText", R"({"bones": [{"name": "a", "x": "1"}]})", "\"x\" must be a number"},
        BadFile{"SlotOnUnknownBone", R"({"slots": [{"name": "s", "bone": "nope"}]})", "unknown bone \"nope\""},
        BadFile{"BadColour", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
                "rrggbb"},
        BadFile{"SkinOnUnknownSlot", R"({"skins": [{"name": "k", "attachments": {"s": {}}}]})", "unknown slot \"s\""},
        BadFile{"PolygonTooShort",
                R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                    "skins": [{"name": "k", "attachments": {"s": {"x": {"points": [0, 0, 1, 1]}}}}]})",
                "three x, y pairs"},
        BadFile{"CircleWithoutRadius",
                R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
                    "skins": [{"name": "k", "attachments": {"s": {"x": {"type": "circle"}}}}]})",
                "positive radius"},
        BadFile{
            "UnknownCurve",
            R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [{"curve": "bezier"}]}}}}})",
            "linear or stepped"},
        BadFile{
            "KeyPastDuration",
            R"({"bones": [{"name": "a"}], "animations": {"m": {"duration": 0.5, "events": [{"time": 0.6, "name": "e"}]}}})",
            "past its duration"},
        BadFile{"NegativeTime",
                R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [{"time": -1}]}}}}})",
                "negative time"},
        BadFile{"AnimationOfUnknownBone", R"({"animations": {"m": {"bones": {"ghost": {}}}}})",
                "unknown bone \"ghost\""}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace engine
