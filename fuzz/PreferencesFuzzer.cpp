// The preference file reader: any prefs.json opens (read, or set aside with the store empty),
// and the store then writes a file that opens to the same values.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "fuzz/FuzzText.h"

namespace {
const std::filesystem::path& Dir() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tiptoe-fuzz-prefs-" + std::to_string(::getpid()));
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetConsoleEnabled(false);
  std::filesystem::remove_all(Dir());
  std::filesystem::create_directories(Dir());
  std::ofstream(Dir() / "prefs.json", std::ios::binary) << fuzz::Text(data, size);
  FUZZ_REQUIRE(engine::PlayerPrefs::Open(Dir()));
  std::string before = engine::PlayerPrefs::GetString("PlayerData");
  engine::PlayerPrefs::SetString("written", "1");
  engine::PlayerPrefs::Close();
  FUZZ_REQUIRE(engine::PlayerPrefs::Open(Dir()));
  FUZZ_REQUIRE(engine::PlayerPrefs::GetString("PlayerData") == before);
  FUZZ_REQUIRE(engine::PlayerPrefs::GetString("written") == "1");
  engine::PlayerPrefs::Close();
  return 0;
}
