// The settings reader: any settings.json reads or is refused with a reason.

#include "fuzz/FuzzText.h"
#include "game/data/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<game::Settings> settings = game::Settings::Parse(fuzz::Text(data, size), &error);
  FUZZ_REQUIRE(settings || !error.empty());
  return 0;
}
