#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

namespace engine::test {
namespace {

TEST(LayerMask, MasksAreOneBitPerLayer) {
  EXPECT_EQ(LayerMask::GetMask({0}).value, 1u);
  EXPECT_EQ(LayerMask::GetMask({3, 8, 31}).value, (1u << 3) | (1u << 8) | (1u << 31));
  LayerMask m = LayerMask::GetMask({8, 9});
  EXPECT_TRUE(m.Contains(8));
  EXPECT_TRUE(m.Contains(9));
  EXPECT_FALSE(m.Contains(10));
  EXPECT_FALSE(LayerMask::Everything().Contains(-1));
  EXPECT_FALSE(LayerMask::Everything().Contains(32));
  EXPECT_EQ(LayerMask(1 << 5), LayerMask::GetMask({5}));

  LogCapture cap;
  EXPECT_EQ(LayerMask::GetMask({2, 40, -1}).value, 1u << 2);
  EXPECT_TRUE(cap.Contains("out of range"));
}

TEST(LayerMask, NamesMapToLayersBothWays) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  ASSERT_TRUE(LayerMask::SetLayerName(12, "Cover"));
  ASSERT_TRUE(LayerMask::SetLayerName(13, "Bird"));
  EXPECT_EQ(LayerMask::NameToLayer("Cover"), 12);
  EXPECT_EQ(LayerMask::LayerToName(13), "Bird");
  EXPECT_EQ(LayerMask::GetMask({"Cover", "Bird"}).value, (1u << 12) | (1u << 13));

  LogCapture cap;
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "free layers have empty names";
  EXPECT_EQ(LayerMask::GetMask({"Nope", "Cover"}).value, 1u << 12);
  EXPECT_TRUE(cap.Contains("Nope"));
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
  EXPECT_EQ(LayerMask::LayerToName(-3), "");

  ASSERT_TRUE(LayerMask::SetLayerName(13, ""));
  EXPECT_EQ(LayerMask::NameToLayer("Bird"), -1);
}

}  // namespace
}  // namespace engine::test
