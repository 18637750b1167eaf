/*
 * Parses the shared walker JSON for the tests, returning null after recording a failure if parsing
 * fails.
 */
#include "tests/engine/anim/TestSkeleton.h"

#include <gtest/gtest.h>

#include "engine/anim/SkeletonJson.h"

namespace engine::testing {

std::shared_ptr<const SkeletonData> LoadWalker() {
  auto data = SkeletonJson::Parse(kWalkerJson, "walker.json");
  EXPECT_NE(data, nullptr);
  return data;
}

}  // namespace engine::testing
