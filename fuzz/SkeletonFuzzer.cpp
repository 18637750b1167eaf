// The skeleton reader: any skeleton file reads or is refused with a reason (logged), never a crash.

#include <string>

#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetConsoleEnabled(false);
  std::string error;
  auto skeleton = engine::SkeletonJson::Parse(fuzz::Text(data, size), "fuzz.json", &error);
  FUZZ_REQUIRE(skeleton || !error.empty());
  return 0;
}
