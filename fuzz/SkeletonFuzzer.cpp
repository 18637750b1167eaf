// The skeleton reader: any skeleton file reads or is refused (logged), never a crash.

#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetConsoleEnabled(false);
  engine::SkeletonJson::Parse(fuzz::Text(data, size), "fuzz.json");
  return 0;
}
