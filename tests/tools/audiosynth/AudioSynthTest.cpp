// The synthesiser run as the build runs it: the game's recipes in, one WAV per clip out.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/audiosynth/AudioSynth.h"
#include "tools/audiosynth/Synthesizer.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// A 12-byte RIFF header, the fmt chunk's 8 + 16 bytes and the data chunk's 8-byte header, with no
// other chunk between.
constexpr int kWavHeaderBytes = 44;
constexpr double kLongestEffectSeconds = 3.0;
constexpr double kShortestMusicSeconds = 4.0;
constexpr double kLongestMusicSeconds = 20.0;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads a little-endian number of at most four bytes: 44 AC 00 00 gives 0x44 + 0xAC00 = 68 + 44032
// = 44100. There is no bounds check, so the caller must know the string is long enough. The
// uint8_t cast keeps a byte above 0x7F from being sign-extended over the higher bits.
uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
  return v;
}

/// Seconds of audio in a 16-bit PCM mono 44.1 kHz WAV; fails the test when the header is wrong.
double CheckWav(const fs::path& path) {
  const std::string b = ReadFile(path);
  EXPECT_GE(b.size(), size_t(kWavHeaderBytes)) << path;
  // EXPECT_GE records the failure but carries on; without this return the reads below would run
  // past the end of a short file.
  if (b.size() < size_t(kWavHeaderBytes)) return 0;
  EXPECT_EQ(b.substr(0, 4), "RIFF") << path;
  // The RIFF size leaves out its own four bytes and the four of the tag before it.
  EXPECT_EQ(Le(b, 4, 4), b.size() - 8) << path;
  // One comparison covers the form type and the first chunk's id, so fmt has to come first.
  EXPECT_EQ(b.substr(8, 8), "WAVEfmt ") << path;
  EXPECT_EQ(Le(b, 16, 4), 16u) << path;
  EXPECT_EQ(Le(b, 20, 2), 1u) << "PCM " << path;
  EXPECT_EQ(Le(b, 22, 2), 1u) << "mono " << path;
  EXPECT_EQ(Le(b, 24, 4), uint32_t(kSampleRate)) << path;
  EXPECT_EQ(Le(b, 28, 4), uint32_t(kSampleRate * 2)) << "byte rate " << path;
  EXPECT_EQ(Le(b, 32, 2), 2u) << "block align " << path;
  EXPECT_EQ(Le(b, 34, 2), 16u) << "bits " << path;
  EXPECT_EQ(b.substr(36, 4), "data") << path;
  EXPECT_EQ(Le(b, 40, 4), b.size() - kWavHeaderBytes) << path;
  // Two bytes make a sample, so a file of 88244 bytes holds 88200 / 2 = 44100 samples, one second.
  return double(b.size() - kWavHeaderBytes) / 2 / kSampleRate;
}

class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running at the same time apart, and the counter does so
    // for several folders within one test, as when two outputs are compared.
    path_ = fs::temp_directory_path() / ("tiptoe_audiosynth_" + std::string(info->name()) + "_" +
                                         std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  static inline int counter_ = 0;
};

fs::path GameRecipes() {
  // Without the variable the path is relative, so the test has to run from the folder that holds
  // content.
  const char* content = std::getenv("TIPTOE_CONTENT");
  return fs::path(content ? content : "content") / "audio";
}

// Selects the length limits a clip is held to: an effect may be short but not empty, while music
// has a lower limit too.
enum class Kind { Effect, Music };

struct ExpectedClip {
  // Exact file name without the extension, spaces and capitals included.
  const char* name;
  Kind kind;
};

// Every clip the game plays by name, plus the loading and menu music.
const ExpectedClip kGameClips[] = {
    {"8_GoldGet", Kind::Effect},
    {"9_Celebrate", Kind::Effect},
    {"10_ButtonTap", Kind::Effect},
    {"11_GameStart", Kind::Effect},
    {"Bird_flying_away_SFX", Kind::Effect},
    {"Car", Kind::Effect},
    {"se_n_question", Kind::Effect},
    {"Scan_SFX", Kind::Effect},
    {"WindUp_SFX", Kind::Effect},
    {"happyhappy", Kind::Music},
    {"Lose_SFX", Kind::Effect},
    {"se_honey_a", Kind::Effect},
    {"se_Slip_a", Kind::Effect},
    {"se_reji", Kind::Effect},
    {"speed_up", Kind::Effect},
    {"se_n_run_a", Kind::Effect},
    {"GameplayMS", Kind::Music},
    {"Doggo catch", Kind::Effect},
    {"unlock", Kind::Effect},
    {"UnlockVali", Kind::Effect},
    {"Filled_Bar", Kind::Effect},
    {"Get_item", Kind::Effect},
    {"catcring", Kind::Effect},
    {"FallWoodenBox", Kind::Effect},
    {"se_switch", Kind::Effect},
    {"Meow Sound", Kind::Effect},
    {"sfx_changing", Kind::Effect},
    {"bg_halloween", Kind::Music},
    {"BGM", Kind::Music},
    {"Christmas Background", Kind::Music},
};

TEST(AudioSynth, WritesAValidWavForEveryClipTheGamePlays) {
  TempDir dir;
  std::ostringstream out, err;
  ASSERT_EQ(RunAudioSynth(GameRecipes(), dir.Path(), out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  for (const ExpectedClip& clip : kGameClips) {
    const fs::path path = dir.Path() / (std::string(clip.name) + ".wav");
    // Stops the test here, since CheckWav would only report a missing file as a broken header.
    ASSERT_TRUE(fs::exists(path)) << path;
    const double seconds = CheckWav(path);
    // Also fails for the 0 that CheckWav returns when the file is too short for a header.
    EXPECT_GT(seconds, 0) << clip.name;
    if (clip.kind == Kind::Effect) {
      EXPECT_LE(seconds, kLongestEffectSeconds) << clip.name;
    } else {
      EXPECT_GE(seconds, kShortestMusicSeconds) << clip.name;
      EXPECT_LE(seconds, kLongestMusicSeconds) << clip.name;
    }
  }
  // The loop above proves that each listed clip exists; an equal count then proves there is
  // nothing else. This relies on the table holding no name twice.
  size_t written = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().extension(), ".wav") << "no temporary file is left behind: " << entry.path();
    ++written;
  }
  EXPECT_EQ(written, std::size(kGameClips)) << "a clip the game never names";
}

TEST(AudioSynth, SameRecipesGiveTheSameFiles) {
  TempDir a, b;
  std::ostringstream out, err;
  // Both runs must succeed before the comparison means anything: ReadFile gives an empty string
  // for a file it can't open, and two empty strings would match.
  ASSERT_EQ(RunAudioSynth(GameRecipes(), a.Path(), out, err), 0) << err.str();
  ASSERT_EQ(RunAudioSynth(GameRecipes(), b.Path(), out, err), 0) << err.str();
  for (const ExpectedClip& clip : kGameClips) {
    const std::string file = std::string(clip.name) + ".wav";
    // Compares whole files byte for byte, so noise has to come out the same on each run as well.
    EXPECT_EQ(ReadFile(a.Path() / file), ReadFile(b.Path() / file)) << clip.name;
  }
}

struct BadRecipe {
  // Label shown with a failure, to tell which case it came from.
  const char* what;
  const char* json;
  // Part of the expected error output; the rest of the line may change freely.
  const char* message;
};

// A sound recipe file beside the faulty one: its instrument is used by the faulty files and
// its clip must not be written either.
const char* const kGoodFile = R"({"instruments": {"beep": {"wave": "square"}},
  "clips": [{"name": "ok", "step": 0.1, "voices": [{"instrument": "beep", "pattern": "C4"}]}]})";

TEST(AudioSynth, AFaultyRecipeIsReportedAndNothingIsWritten) {
  // Each text becomes b.json beside the good a.json. Steps in messages count from 1, so in "C4 H4"
  // the bad note is at step 2. In the loop case the voices have 4 and 3 steps, and 3 doesn't go
  // into 4. The duplicate reuses "ok" from a.json, which is read first by name order, so the fault
  // falls on b.json.
  const BadRecipe cases[] = {
      {"bad JSON", "{\"clips\": [", "not valid JSON"},
      {"misspelt key",
       R"({"clips": [{"name": "a", "voices": [{"instrument": "beep", "pattern": "C4", "volumr": 1}]}]})",
       "unknown key \"volumr\""},
      {"unknown instrument", R"({"clips": [{"name": "a", "voices": [{"instrument": "harp", "pattern": "C4"}]}]})",
       "unknown instrument \"harp\""},
      {"bad note", R"({"clips": [{"name": "a", "voices": [{"instrument": "beep", "pattern": "C4 H4"}]}]})",
       "\"H4\" at step 2 is not a note name"},
      {"tie after a rest", R"({"clips": [{"name": "a", "voices": [{"instrument": "beep", "pattern": ". -"}]}]})",
       "has no note to hold"},
      {"voices that don't fit the loop", R"({"clips": [{"name": "a", "loop": true, "voices": [
         {"instrument": "beep", "pattern": "C4 . . ."}, {"instrument": "beep", "pattern": "C4 . ."}]}]})",
       "voice 2 does not repeat a whole number of times"},
      {"duplicate name", R"({"clips": [{"name": "ok", "voices": [{"instrument": "beep", "pattern": "C4"}]}]})",
       "another clip already has this name"},
      {"a path as name", R"({"clips": [{"name": "../evil", "voices": [{"instrument": "beep", "pattern": "C4"}]}]})",
       "cannot contain a path"},
      {"silent clip", R"({"clips": [{"name": "quiet", "voices": [{"instrument": "beep", "pattern": ". . ."}]}]})",
       "makes no sound"},
      {"out of range",
       R"({"clips": [{"name": "a", "voices": [{"instrument": {"wave": "square", "sustain": 2}, "pattern": "C4"}]}]})",
       "\"sustain\" is 2, outside 0 .. 1"},
  };
  for (const BadRecipe& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so no output of an earlier one can affect the check for ok.wav.
    TempDir dir;
    const fs::path recipes = dir.Path() / "recipes";
    const fs::path out = dir.Path() / "out";
    fs::create_directories(recipes);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the synthesiser reads it.
    std::ofstream(recipes / "a.json") << kGoodFile;
    std::ofstream(recipes / "b.json") << c.json;
    std::ostringstream log, err;
    // EXPECT rather than ASSERT, so the remaining cases still run after one fails.
    EXPECT_EQ(RunAudioSynth(recipes, out, log, err), 1);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("b.json"), std::string::npos) << "names the file: " << err.str();
    // The clip in a.json is valid by itself, so its absence shows that all files are checked
    // before the first clip is written.
    EXPECT_FALSE(fs::exists(out / "ok.wav")) << "a faulty recipe set writes nothing";
  }
}

TEST(AudioSynth, AMissingRecipeFolderIsReported) {
  TempDir dir;
  std::ostringstream out, err;
  // The folder is never created, so this takes the path where the recipes can't be listed at all,
  // with the same status as a faulty recipe.
  EXPECT_EQ(RunAudioSynth(dir.Path() / "nowhere", dir.Path() / "out", out, err), 1);
  EXPECT_NE(err.str().find("cannot read the recipe folder"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace tools
