// A body fetched through the web request layer: whatever the answer holds, the remote
// configuration's fetch completes on the engine's main thread, reading the document or
// refusing it, and a second fetch of the same answer ends the same way.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzText.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"

namespace {
constexpr auto kPause = std::chrono::milliseconds(1);
constexpr int kMaxFrames = 20000;

/// Fetches `url` once; the fetch's status when it completed.
sdk::FetchStatus Fetch(engine::Engine& engine, const std::string& url) {
  sdk::LocalRemoteConfig config(url);
  bool done = false;
  config.FetchAsync(0, [&] { done = true; });
  for (int frame = 0; !done && frame < kMaxFrames; ++frame) {
    engine.Frame(1.0f / 60.0f);
    if (!done) std::this_thread::sleep_for(kPause);
  }
  FUZZ_REQUIRE(done);
  return config.LastFetchStatus();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetConsoleEnabled(false);
  static engine::Engine engine;
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tiptoe-fuzz-body-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << fuzz::Text(data, size);
  const std::string url = "file://" + file.string();
  FUZZ_REQUIRE(Fetch(engine, url) == Fetch(engine, url));
  return 0;
}
