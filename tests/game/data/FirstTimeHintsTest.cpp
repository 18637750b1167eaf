// The first-time hints: each shows once ever, the record keeps which have shown, and a record
// from before the hints loads with every hint still to come.

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "game/data/FirstTimeHints.h"
#include "game/data/PlayerData.h"
#include "game/data/RoadObjectIds.h"

namespace game::test {
namespace {

// One record runs through the whole case table, so it gathers the taken hints as the loop goes on.
// The last three ids, kFinish, kObstacle and 12345, have no hint and must return null at the first
// call too.
TEST(FirstTimeHintsTest, EachHintIsTakenOnceAndMarkedInTheRecord) {
  struct Case {
    int32_t id;
    bool hasHint;
  };
  const Case cases[] = {
      {RoadObjectId::kSwitch, true},   {RoadObjectId::kAutoCover, true},   {RoadObjectId::kBird, true},
      {RoadObjectId::kSlip, true},     {RoadObjectId::kScreenCover, true}, {kSweepHintId, true},
      {RoadObjectId::kFinish, false},  {RoadObjectId::kObstacle, false},   {12345, false},
  };
  PlayerData record;
  for (const Case& c : cases) {
    const FirstTimeHint* first = TakeFirstTimeHint(record, c.id);
    EXPECT_EQ(first != nullptr, c.hasHint) << c.id;
    EXPECT_EQ(TakeFirstTimeHint(record, c.id), nullptr) << c.id << ": never a second time";
  }
  // A set takes the order of the cases out of the comparison, but it would also swallow an id
  // recorded twice, hence the size check on the vector below.
  const std::set<int32_t> shown(record.shownHints.begin(), record.shownHints.end());
  const std::set<int32_t> expected{RoadObjectId::kSwitch, RoadObjectId::kAutoCover, RoadObjectId::kBird,
                                   RoadObjectId::kSlip, RoadObjectId::kScreenCover, kSweepHintId};
  EXPECT_EQ(shown, expected) << "kinds without a hint leave the record alone";
  EXPECT_EQ(record.shownHints.size(), expected.size());
}

TEST(FirstTimeHintsTest, EveryHintIsOneShortLine) {
  std::set<int32_t> ids;
  for (const FirstTimeHint& h : FirstTimeHints()) {
    EXPECT_TRUE(ids.insert(h.id).second) << "one hint per id: " << h.id;
    EXPECT_FALSE(h.text.empty());
    // The limit counts bytes, since size() does: a character that takes two bytes in UTF-8 uses up
    // two of the 48.
    EXPECT_LE(h.text.size(), 48u) << h.text;
    EXPECT_EQ(h.text.find('\n'), std::string_view::npos) << h.text;
  }
}

TEST(FirstTimeHintsTest, TheShownHintsSurviveASaveAndAnOldRecordHasShownNone) {
  PlayerData record;
  TakeFirstTimeHint(record, RoadObjectId::kSwitch);
  TakeFirstTimeHint(record, kSweepHintId);
  std::optional<PlayerData> reloaded = PlayerData::FromJsonText(record.ToJsonText());
  ASSERT_TRUE(reloaded);
  // Compared as a vector, so the ids must come back in the order they were taken, kSwitch first.
  EXPECT_EQ(reloaded->shownHints, (std::vector<int32_t>{RoadObjectId::kSwitch, kSweepHintId}));
  EXPECT_EQ(TakeFirstTimeHint(*reloaded, RoadObjectId::kSwitch), nullptr);

  // The text has no entry for shown hints; the load must still succeed and leave the list empty
  // rather than reject the record.
  std::optional<PlayerData> old = PlayerData::FromJsonText(R"({"gold": 5, "level": 9, "collections": []})");
  ASSERT_TRUE(old);
  EXPECT_TRUE(old->shownHints.empty());
  EXPECT_NE(TakeFirstTimeHint(*old, RoadObjectId::kSwitch), nullptr) << "an old save meets every hint";
}

}  // namespace
}  // namespace game::test
