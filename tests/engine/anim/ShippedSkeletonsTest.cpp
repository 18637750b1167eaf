// Every skeleton the game ships loads and has the animations and skins the game plays by name,
// with the timing the game's sequences rely on.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/DrawShape.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Matched against the "type" number of each ItemData row, so these values must stay equal to the
// ones the table uses.
constexpr int kPlayerSkin = 1, kEnemyAcc = 2, kEnemySkin = 3;  // ItemType

// Skeletons are found through Resources, while tables are read straight from disk, so the fixture
// keeps the content path in content_ as well as handing it to Resources.
class ShippedSkeletons : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* content = std::getenv("TIPTOE_CONTENT");
    // This must come before the assignment to content_, because building a std::string from a null
    // pointer is undefined. A fatal failure in SetUp also keeps the test body from running.
    ASSERT_NE(content, nullptr) << "CTest sets TIPTOE_CONTENT";
    content_ = content;
    ASSERT_TRUE(Resources::SetContentDirectory(content_));
    // The library shares one parse per name, so skeletons loaded earlier in the process are
    // dropped before this test loads its own.
    SkeletonLibrary::Clear();
  }

  // With exceptions off, an absent or malformed table gives a discarded value instead of throwing,
  // and is_array() is false for it.
  nlohmann::json Table(const std::string& name) const {
    std::ifstream in(content_ + "/tables/" + name + ".json");
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  }

  /// Item names of `type`, as worn: "icon_" removed.
  std::vector<std::string> ItemNames(int type) const {
    std::vector<std::string> out;
    nlohmann::json items = Table("ItemData");
    EXPECT_TRUE(items.is_array());
    for (const auto& item : items) {
      // A row without a "type" counts as 0, which matches none of the three constants above.
      if (item.value("type", 0) != type) continue;
      std::string name = item.value("name", "");
      // Each pass cuts five characters and searches again from the start, so the prefix goes
      // wherever it stands: "icon_acc_23" becomes "acc_23".
      for (size_t at; (at = name.find("icon_")) != std::string::npos;) name.erase(at, 5);
      out.push_back(name);
    }
    return out;
  }

  // The capture has to exist before the load, so that a failure can quote the first line logged.
  // The result may still be null, since EXPECT_NE does not stop the test; callers check it before
  // use.
  std::shared_ptr<const SkeletonData> Load(const char* name) {
    LogCapture log;
    auto data = SkeletonLibrary::Load(name);
    EXPECT_NE(data, nullptr) << name << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
    return data;
  }

  std::string content_;
};

// An empty skins list means that no skin is demanded, not that the skeleton has none.
struct Required {
  const char* skeleton;
  std::vector<const char*> animations;
  std::vector<const char*> skins;
};

// Names are compared exactly, including the space in "no start". A row added here is checked by
// both of the tests that loop over this table.
const std::vector<Required> kRequired = {
    {"cat", {"run", "stop", "stand", "lose", "win"}, {"cat_1"}},
    {"watcher",
     {"main", "idle", "start_1", "start_2", "start_3", "scan", "not_found", "hide", "hide_2", "found", "main_down"},
     {"default", "boss_1", "boss_34", "boss_68", "acc_23", "acc_52"}},
    {"coin", {"idle", "take"}, {}},
    {"switch", {"deactive", "active"}, {}},
    {"drop_cover", {"deactive", "active"}, {}},
    {"mover", {"right", "left"}, {}},
    {"bird", {"real_bird_fly"}, {}},
    {"screen_cover", {"move_in", "stop", "move_out"}, {}},
    {"screen_cover_halloween", {"move_in", "stop", "move_out"}, {}},
    {"tutorial_hint", {"hold"}, {}},
    {"store_machine", {"no start", "start", "idle", "trade"}, {}},
};

TEST_F(ShippedSkeletons, LoadWithTheirAnimationsAndSkins) {
  for (const Required& r : kRequired) {
    SCOPED_TRACE(r.skeleton);
    auto data = Load(r.skeleton);
    // Load has already reported the failure, so the loop moves on and the remaining skeletons
    // still get checked.
    if (!data) continue;
    for (const char* a : r.animations) EXPECT_NE(data->FindAnimation(a), nullptr) << "animation " << a;
    for (const char* s : r.skins) EXPECT_NE(data->FindSkin(s), nullptr) << "skin " << s;
  }
}

TEST_F(ShippedSkeletons, AnimationsLastAndNameAttachmentsThatExist) {
  for (const Required& r : kRequired) {
    auto data = Load(r.skeleton);
    if (!data) continue;
    // Goes through all animations in the data, including ones that kRequired does not list.
    for (const Animation& a : data->animations) {
      SCOPED_TRACE(std::string(r.skeleton) + " " + a.name);
      // A looping animation of no length would complete on every frame.
      EXPECT_GT(a.duration, 0);
      for (const SlotTimeline& t : a.slots)
        for (const AttachmentKey& k : t.attachment) {
          // An empty name is a key that hides the slot, so there is no attachment to look for.
          if (k.name.empty()) continue;
          // One skin that has the attachment for this slot is enough, because the animation does
          // not say which skin will be worn.
          bool found = std::any_of(data->skins.begin(), data->skins.end(),
                                   [&](const Skin& s) { return s.GetAttachment(t.slotIndex, k.name) != nullptr; });
          EXPECT_TRUE(found) << "slot " << data->slots[static_cast<size_t>(t.slotIndex)].name << " shows " << k.name;
        }
    }
  }
}

TEST_F(ShippedSkeletons, EveryPlayerSkinItemDressesTheWholeCat) {
  auto cat = Load("cat");
  ASSERT_NE(cat, nullptr);
  std::vector<std::string> skins = ItemNames(kPlayerSkin);
  ASSERT_FALSE(skins.empty());
  // One skeleton is dressed again for each item, so changing from one skin to the next is
  // exercised too.
  Skeleton skeleton(cat);
  for (const std::string& name : skins) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(skeleton.SetSkin(name));
    for (const char* slot : {"body", "head", "tail", "leg_nf", "ear_near", "eye"})
      EXPECT_NE(skeleton.FindSlot(slot)->attachment, nullptr) << slot;
  }
}

// Tries each head with each accessory, then the same head with no accessory, always on one
// skeleton and under one composed skin name.
TEST_F(ShippedSkeletons, EveryWatcherHeadWearsEveryAccessoryAndDefaultRemovesIt) {
  auto watcher = Load("watcher");
  ASSERT_NE(watcher, nullptr);
  std::vector<std::string> heads = ItemNames(kEnemySkin), accs = ItemNames(kEnemyAcc);
  ASSERT_FALSE(heads.empty());
  ASSERT_FALSE(accs.empty());
  Skeleton skeleton(watcher);
  for (const std::string& head : heads) {
    for (const std::string& acc : accs) {
      SCOPED_TRACE(head + " + " + acc);
      std::vector<std::string> parts{head, acc};
      ASSERT_TRUE(skeleton.ComposeSkin("custom_skin", parts));
      EXPECT_NE(skeleton.FindSlot("head")->attachment, nullptr);
      EXPECT_NE(skeleton.FindSlot("acc")->attachment, nullptr);
    }
    // The collection's "none" button composes "default" with the head.
    std::vector<std::string> bare{"default", head};
    // The skeleton still wears the last accessory from the inner loop. Composing again under the
    // same name has to empty the "acc" slot, not just leave it as it was.
    ASSERT_TRUE(skeleton.ComposeSkin("custom_skin", bare));
    EXPECT_NE(skeleton.FindSlot("head")->attachment, nullptr) << head;
    EXPECT_EQ(skeleton.FindSlot("acc")->attachment, nullptr) << head;
  }
}

TEST_F(ShippedSkeletons, CatRunStepsOnTheGroundTwicePerLoop) {
  auto cat = Load("cat");
  ASSERT_NE(cat, nullptr);
  AnimationState state(cat);
  int steps = 0;
  // The comparison adds 1 for "on_ground" and 0 for other events.
  state.AddEventListener([&](const TrackEntry&, const EventKey& k) { steps += k.name == "on_ground"; });
  ASSERT_NE(state.SetAnimation(0, "run", true), nullptr);
  const float loop = cat->FindAnimation("run")->duration;
  for (int i = 0; i < 60 * 3; ++i) state.Update(1.0f / 60);
  // Three seconds are simulated at 60 updates per second. A loop of 0.5 s would give 2 * 3 / 0.5 =
  // 12 steps; adding 0.5 before the cast rounds to the nearest whole number instead of cutting
  // off.
  EXPECT_EQ(steps, static_cast<int>(2 * 3.0f / loop + 0.5f));
}

/// The shortest wind-up of any scan row: the watcher's "start_1" must be over by then.
float ShortestLeadTime(const nlohmann::json& levels) {
  // Stays at 1e9 when no row holds a lead time, which the caller checks before using the result.
  float shortest = 1e9f;
  for (const auto& level : levels)
    for (const auto& scan : level.value("boss", nlohmann::json::array())) {
      std::string text = scan.get<std::string>();
      // Rows may use a decimal comma. A row such as "3_2,5_1" becomes "3_2.5_1", and strtof starts
      // after the first underscore and stops at the next one, giving 2.5. Rows without an
      // underscore are skipped.
      std::replace(text.begin(), text.end(), ',', '.');
      size_t first = text.find('_');
      if (first == std::string::npos) continue;
      shortest = std::min(shortest, std::strtof(text.c_str() + first + 1, nullptr));
    }
  return shortest;
}

TEST_F(ShippedSkeletons, WatcherTimingFitsTheLookSchedule) {
  auto watcher = Load("watcher");
  ASSERT_NE(watcher, nullptr);
  // "start_1" plays, then lead time - 1 s later the watcher turns with "start_3".
  float shortest = std::min(ShortestLeadTime(Table("LevelData")), ShortestLeadTime(Table("HalloweenLevelData")));
  ASSERT_LT(shortest, 1e9f);
  // With a shortest lead time of 2.5 s, for example, "start_1" may last at most 1.5 s.
  EXPECT_LE(watcher->FindAnimation("start_1")->duration, shortest - 1.0f);
  // The look ("scan") starts 1 s after the turn begins.
  EXPECT_LE(watcher->FindAnimation("start_3")->duration, 1.0f);
}

TEST_F(ShippedSkeletons, CoversLandWhenTheDropSoundPlays) {
  constexpr float kDropSoundDelay = 0.2f;
  for (const char* name : {"switch", "drop_cover"}) {
    SCOPED_TRACE(name);
    auto data = Load(name);
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(data);
    // Samples the first moment of "deactive" directly, without an AnimationState. World transforms
    // must then be updated before shapes are built from them.
    ApplyAnimation(*data->FindAnimation("deactive"), skeleton, 0);
    skeleton.UpdateWorldTransform();
    std::vector<DrawShape> shapes;
    BuildDrawShapes(skeleton, Affine2D{}, shapes);
    EXPECT_TRUE(shapes.empty()) << "nothing shows before the cover drops";

    // "active" is applied over the pose that "deactive" left. The bone's own position is read
    // here, not its world transform, so no further update is needed.
    ApplyAnimation(*data->FindAnimation("active"), skeleton, kDropSoundDelay);
    EXPECT_NEAR(skeleton.FindBone("cover")->position.y, 0, 1e-4);
  }
}

}  // namespace
}  // namespace engine
