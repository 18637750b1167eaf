// The data layer's costs at start and at every save.
//   Load*: the data manager's whole wake (the save record, every table, the folders) on the
//          shipped content; the budget for the start is 20 ms.
//   Save*: a record with 300 collection entries; the budget for a save is 2 ms.
//   ContentCheckAtStart: the whole check of the loaded content, which a start runs when the
//          content changed; ContentStampAtStart: what a start on unchanged content pays instead
//          (the fingerprint and the look-up); budget 1 ms.
//   ReadShipped*: the JSON of the content turned into trees and sprites by the game's readers,
//          beside the JSON library and the tree reader on the same texts.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRegistry.h"
#include "game/data/ContentCheck.h"
#include "game/data/ContentStamp.h"
#include "game/data/DataManager.h"

#ifndef TIPTOE_GENERATED_DIR
#define TIPTOE_GENERATED_DIR ""
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kCollectionEntries = 300;

/// A preference store in a temporary folder for the life of one benchmark.
class ScratchStore {
 public:
  ScratchStore() {
    dir_ = fs::temp_directory_path() / ("tiptoe-bench-data-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    engine::PlayerPrefs::Open(dir_);
  }
  ~ScratchStore() {
    engine::PlayerPrefs::Close();
    fs::remove_all(dir_);
  }

 private:
  fs::path dir_;
};

game::PlayerData RecordWithCollection(int entries) {
  game::PlayerData data;
  for (int i = 0; i < entries; ++i) {
    game::SaveDataItem item;
    item.SetData(100 + i, "cat_" + std::to_string(i), "Cat number " + std::to_string(i),
                 game::SaveDataItem::ItemStatus::HasClaim, game::ItemType::PlayerSkin, game::ItemUnlockType::Shop);
    data.collections.push_back(item);
  }
  return data;
}

bool UseShippedContent(benchmark::State& state) {
  if (engine::Resources::SetContentDirectory(TIPTOE_CONTENT_DIR, TIPTOE_GENERATED_DIR)) return true;
  state.SkipWithError("the content folder is missing");
  return false;
}

// One start of the game's data: a fresh engine and manager whose wake loads everything.
void LoadOnce(benchmark::State& state) {
  engine::Engine engine;
  engine::GameObject* host = engine::GameObject::Create("DataManager");
  auto* manager = host->AddComponent<game::DataManager>();
  benchmark::DoNotOptimize(manager->Content().Levels().data());
  state.PauseTiming();  // tearing the engine down is not part of the start
}

void RunLoad(benchmark::State& state) {
  ScratchStore store;
  engine::PlayerPrefs::SetString(game::RecordStore::kPlayerDataKey,
                                 RecordWithCollection(kCollectionEntries).ToJsonText());
  for (auto _ : state) {
    LoadOnce(state);
    state.ResumeTiming();
  }
}

void BM_LoadEverything(benchmark::State& state) {
  if (!UseShippedContent(state)) return;
  RunLoad(state);
}
BENCHMARK(BM_LoadEverything)->Unit(benchmark::kMillisecond);

// The same without decoding the audio clips, which is the sound controller's share of the start.
void BM_LoadTablesAndRecord(benchmark::State& state) {
  if (!UseShippedContent(state)) return;
  game::DataManager::loaders.clips = [](std::string_view) { return std::vector<game::NamedClip>{}; };
  RunLoad(state);
  game::DataManager::loaders = {};
}
BENCHMARK(BM_LoadTablesAndRecord)->Unit(benchmark::kMillisecond);

// A save that writes: the record changes between saves, so both the backup and the record are
// written to the store (each write flushed to disk and renamed into place).
void BM_SaveRecord300Entries(benchmark::State& state) {
  if (!UseShippedContent(state)) return;
  ScratchStore store;
  engine::Engine engine;
  auto* manager = engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
  manager->RestoreRecord(RecordWithCollection(kCollectionEntries));
  int gold = 0;
  for (auto _ : state) {
    manager->SetGold(++gold);
    manager->Save();
  }
}
BENCHMARK(BM_SaveRecord300Entries)->Unit(benchmark::kMillisecond);

// What every start checks once the content has loaded, before the first scene.
void BM_ContentCheckAtStart(benchmark::State& state) {
  if (!UseShippedContent(state)) return;
  ScratchStore store;
  engine::Engine engine;
  auto* manager = engine::GameObject::Create("DataManager")->AddComponent<game::DataManager>();
  for (auto _ : state) benchmark::DoNotOptimize(game::CheckLoadedContent(*manager));
}
BENCHMARK(BM_ContentCheckAtStart)->Unit(benchmark::kMicrosecond);

void BM_ContentStampAtStart(benchmark::State& state) {
  const fs::path stamps = fs::temp_directory_path() / ("tiptoe-bench-stamp-" + std::to_string(::getpid()));
  game::ContentStamp(TIPTOE_CONTENT_DIR, stamps).RecordPass();
  for (auto _ : state) benchmark::DoNotOptimize(game::ContentStamp(TIPTOE_CONTENT_DIR, stamps).Passed());
  fs::remove(stamps);
}
BENCHMARK(BM_ContentStampAtStart)->Unit(benchmark::kMicrosecond);

// The serialisation alone, the part of a save that does not depend on the disk.
void BM_SerialiseRecord300Entries(benchmark::State& state) {
  game::PlayerData data = RecordWithCollection(kCollectionEntries);
  for (auto _ : state) benchmark::DoNotOptimize(data.ToJsonText());
}
BENCHMARK(BM_SerialiseRecord300Entries)->Unit(benchmark::kMicrosecond);

void BM_ParseRecord300Entries(benchmark::State& state) {
  std::string text = RecordWithCollection(kCollectionEntries).ToJsonText();
  for (auto _ : state) benchmark::DoNotOptimize(game::PlayerData::FromJsonText(text));
}
BENCHMARK(BM_ParseRecord300Entries)->Unit(benchmark::kMicrosecond);

/// Every JSON file under `dir`, read once.
std::vector<std::string> JsonTexts(const fs::path& dir) {
  std::vector<std::string> texts;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.path().extension() == ".json")
      if (std::optional<std::string> text = engine::AtomicFile::Read(entry.path())) texts.push_back(std::move(*text));
  return texts;
}

/// Runs `subject` and `reference` in turn in every iteration; the mean milliseconds of each.
template <class Subject, class Reference>
std::pair<double, double> SideBySide(benchmark::State& state, Subject subject, Reference reference) {
  using Clock = std::chrono::steady_clock;
  auto millis = [](Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from); };
  double subjectMs = 0, referenceMs = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    subject();
    subjectMs += millis(start).count();
    start = Clock::now();
    reference();
    referenceMs += millis(start).count();
  }
  const double n = static_cast<double>(state.iterations());
  return {subjectMs / n, referenceMs / n};
}

// Every shipped JSON file turned into its tree by the game's reader (the cursor for plain text),
// beside the JSON library's own parse of the same texts.
void BM_ReadShippedJsonAgainstTheLibrary(benchmark::State& state) {
  const std::vector<std::string> texts = JsonTexts(TIPTOE_CONTENT_DIR);
  const auto [readerMs, libraryMs] = SideBySide(
      state,
      [&] {
        for (const std::string& text : texts) benchmark::DoNotOptimize(engine::JsonReader::Parse(text));
      },
      [&] {
        for (const std::string& text : texts) benchmark::DoNotOptimize(nlohmann::json::parse(text));
      });
  state.counters["files"] = static_cast<double>(texts.size());
  state.counters["reader_ms"] = readerMs;
  state.counters["library_ms"] = libraryMs;
  state.counters["reader_to_library"] = readerMs / libraryMs;
}
BENCHMARK(BM_ReadShippedJsonAgainstTheLibrary)->Unit(benchmark::kMillisecond);

// Every shipped vector sprite read as the game reads it, beside the same sprites read through
// the tree (each text given a key the plain reader leaves to the tree reader).
void BM_ReadShippedSpritesAgainstTheTreeReader(benchmark::State& state) {
  const std::vector<std::string> plain = JsonTexts(fs::path(TIPTOE_CONTENT_DIR) / "sprites");
  std::vector<std::string> tree;
  for (const std::string& text : plain) tree.push_back(R"({"note": 0, )" + text.substr(1));
  auto readAll = [](const std::vector<std::string>& texts) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(engine::SpriteRegistry::FromJson("s", text));
  };
  const auto [plainMs, treeMs] = SideBySide(
      state, [&] { readAll(plain); }, [&] { readAll(tree); });
  state.counters["sprites"] = static_cast<double>(plain.size());
  state.counters["plain_ms"] = plainMs;
  state.counters["tree_ms"] = treeMs;
  state.counters["plain_to_tree"] = plainMs / treeMs;
}
BENCHMARK(BM_ReadShippedSpritesAgainstTheTreeReader)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleEnabled(false);  // every save logs a line
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
