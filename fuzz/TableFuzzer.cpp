// One content table reader, chosen by TIPTOE_FUZZ_RECORD (a record type of game/data): any text
// parses into records or is refused with one problem line naming the table; the levels' strings
// parse too.

#include <string>
#include <type_traits>
#include <vector>

#include "fuzz/FuzzText.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/Level.h"
#include "game/data/SeasonalEventData.h"
#include "game/data/ShopData.h"
#include "game/data/TableParser.h"
#include "game/data/WindRewardData.h"

namespace {
/// The placement and scan strings of the levels are read on first use: read them here too.
template <class Record>
void ReadStrings(const std::vector<Record>& records) {
  if constexpr (std::is_same_v<Record, game::Level>) {
    for (const game::Level& level : records) {
      level.Milestone();
      level.EnermyData();
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<TIPTOE_FUZZ_RECORD> records;
  std::vector<std::string> problems;
  bool parsed = game::TableParser::Parse("table", fuzz::Text(data, size), records, problems);
  FUZZ_REQUIRE(parsed || (records.empty() && problems.size() == 1));
  ReadStrings(records);
  return 0;
}
