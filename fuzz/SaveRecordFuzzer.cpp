// The save record reader: any stored text reads or is refused, and what reads writes back as a
// text that reads again to the same record.

#include "fuzz/FuzzText.h"
#include "game/data/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::PlayerData::ReadResult read = game::PlayerData::Read(fuzz::Text(data, size));
  if (!read.data) return 0;
  std::string written = read.data->ToJsonText();
  game::PlayerData::ReadResult again = game::PlayerData::Read(written);
  FUZZ_REQUIRE(again.Clean());
  FUZZ_REQUIRE(again.data->ToJsonText() == written);
  return 0;
}
