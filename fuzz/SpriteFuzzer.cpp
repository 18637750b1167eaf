// The vector sprite reader: any sprite file reads or is refused with a reason (logged), never a
// crash; a sprite that reads has a positive, finite size.

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRegistry.h"
#include "fuzz/FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetConsoleEnabled(false);
  std::string error;
  engine::SpritePtr sprite = engine::SpriteRegistry::FromJson("fuzz", fuzz::Text(data, size), &error);
  FUZZ_REQUIRE(sprite || !error.empty());
  if (sprite) {
    const engine::Vec2 world = sprite->worldSize();
    FUZZ_REQUIRE(std::isfinite(world.x) && std::isfinite(world.y) && world.x > 0 && world.y > 0);
  }
  return 0;
}
