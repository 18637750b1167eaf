// The advertising id file: whatever it holds, the plugin ends up with an id of the right shape.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "fuzz/FuzzText.h"
#include "sdk/nativead/LocalNativeAdPlugin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetConsoleEnabled(false);
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tiptoe-fuzz-gaid-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / sdk::LocalNativeAdPlugin::kIdFileName;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << fuzz::Text(data, size);
  sdk::LocalNativeAdPlugin plugin(sdk::AdInventory{}, file);
  FUZZ_REQUIRE(sdk::LocalNativeAdPlugin::IsAdvertisingId(plugin.AdvertisingId()));
  return 0;
}
