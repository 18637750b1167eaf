// The vector sprite reader: any sprite file reads or is refused (logged), never a crash.

#include "engine/core/Log.h"
#include "engine/render/SpriteRegistry.h"
#include "fuzz/FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetConsoleEnabled(false);
  engine::SpriteRegistry::FromJson("fuzz", fuzz::Text(data, size));
  return 0;
}
