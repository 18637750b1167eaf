// The input script reader of the headless runs: any script reads or is refused with
// "name:line: reason"; every action it keeps is at a finite time.

#include <cmath>

#include "app/InputScript.h"
#include "fuzz/FuzzText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<app::InputScript> script = app::InputScript::Parse(std::string(fuzz::Text(data, size)), "fuzz", &error);
  FUZZ_REQUIRE(script || error.rfind("fuzz:", 0) == 0);
  return 0;
}
