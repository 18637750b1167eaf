// The notification schedule file: whatever the file holds, the service starts (with what reads,
// or an empty schedule) and writes a file it reads back.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "fuzz/FuzzText.h"
#include "sdk/notifications/LocalNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetConsoleEnabled(false);
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tiptoe-fuzz-notifications-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << fuzz::Text(data, size);
  sdk::LocalNotifications notifications(file);
  return 0;
}
