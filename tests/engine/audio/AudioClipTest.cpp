/*
 * Checks how AudioClip finds, reads and decodes WAV files. The first test loads the real content
 * and generated folders; the others use the ClipFolder fixture, which builds a small pair of such
 * folders and fills it through Write. Loading reads the headers, which give the rate, the sample
 * count and the length, while the samples are decoded at the first call of data(). Faulty clips
 * are checked through the captured log as well as the null or empty result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/engine/audio/WavBytes.h"

namespace engine::test {
namespace {
namespace fs = std::filesystem;

constexpr int kGeneratedRate = 44100;

// The fallback is a relative path, so without the variable the test has to run from the directory
// that holds the content folder.
std::string ContentDir() {
  const char* c = std::getenv("TIPTOE_CONTENT");
  return c ? c : "content";
}

TEST(AudioClip, EveryGeneratedClipLoadsFromTheAudioClipFolder) {
  ASSERT_TRUE(Resources::SetContentDirectory(ContentDir(), TIPTOE_GENERATED_DIR));
  LogCapture cap;
  const auto clips = AudioClip::LoadAll("AudioClip");
  // The streamed message is built when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(cap.Lines().empty()) << cap.Lines().front().text;
  std::vector<std::string> names;
  for (const auto& clip : clips) {
    names.push_back(clip->name());
    EXPECT_EQ(clip->frequency(), kGeneratedRate) << clip->name();
    EXPECT_GT(clip->length(), 0.0f) << clip->name();
  }
  // A sample of names, not the full list, so adding a clip does not break the test.
  for (const char* name : {"BGM", "Christmas Background", "Doggo catch", "Meow Sound", "happyhappy", "10_ButtonTap"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  // LoadAll gives the clips sorted by name. The ClipFolder test relies on this when it reads Car
  // at index 0 and Meow Sound at index 1.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

  auto meow = AudioClip::Load("AudioClip/Meow Sound");
  ASSERT_NE(meow, nullptr);
  EXPECT_EQ(meow->name(), "Meow Sound");
}

class ClipFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tiptoe-clips-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, which would otherwise
    // show up as extra clips.
    fs::remove_all(root_);
    fs::create_directories(root_ / "content/AudioClip");
    fs::create_directories(root_ / "generated/AudioClip");
    // The first folder takes precedence over the second when both hold a clip of the same name.
    ASSERT_TRUE(Resources::SetContentDirectory(root_ / "content", root_ / "generated"));
  }
  void TearDown() override { fs::remove_all(root_); }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and a
  // test can load it at once. Binary mode keeps the sample bytes from being changed on the way
  // out.
  void Write(const std::string& rel, const std::string& bytes) {
    std::ofstream(root_ / rel, std::ios::binary) << bytes;
  }
  fs::path root_;
};

TEST_F(ClipFolder, ContentOverridesGeneratedAndFaultyFilesAreLoggedAndLeftOut) {
  // The second argument of MonoWav is the rate, so four samples at 4 per second last 1 s. The
  // generated Car has two samples and would last 0.5 s, and the length below thus tells which file
  // was taken.
  Write("content/AudioClip/Car.wav", MonoWav({1, 2, 3, 4}, 4));
  Write("generated/AudioClip/Car.wav", MonoWav({1, 2}, 4));
  Write("generated/AudioClip/Meow Sound.wav", MonoWav({9, 9, 9, 9, 9, 9, 9, 9}, 4));
  Write("generated/AudioClip/broken.wav", "RIFF....WAVEnonsense");
  Write("generated/AudioClip/notes.txt", "not a clip");
  LogCapture cap;
  const auto clips = AudioClip::LoadAll("AudioClip");
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0]->name(), "Car");
  EXPECT_FLOAT_EQ(clips[0]->length(), 1.0f) << "the content folder's Car";
  EXPECT_EQ(clips[1]->name(), "Meow Sound");
  EXPECT_FLOAT_EQ(clips[1]->length(), 2.0f);
  EXPECT_EQ(cap.Count("audio clip \"broken\" not loaded"), 1);
  // A file without the .wav extension is passed over in silence, while a broken .wav is logged and
  // left out.
  EXPECT_FALSE(cap.Contains("notes"));
}

TEST_F(ClipFolder, AMissingOrMalformedClipIsLoggedAndGivesNoClip) {
  Write("content/AudioClip/empty.wav", "");
  // Cut to 50 bytes, the file still announces more sample data than it holds, which is what the
  // expected log text reports.
  Write("content/AudioClip/cut.wav", MonoWav({1, 2, 3, 4}, 4).substr(0, 50));
  struct Case {
    const char* what;
    // A plain function pointer, which a lambda converts to as long as it captures nothing; the
    // fixture's root is therefore passed in as an argument.
    std::shared_ptr<AudioClip> (*load)(const fs::path& root);
    const char* log;
  };
  const Case cases[] = {
      {"no such resource", [](const fs::path&) { return AudioClip::Load("AudioClip/Nope"); },
       "audio clip \"AudioClip/Nope\" not found"},
      {"no such file", [](const fs::path& r) { return AudioClip::LoadWav(r / "missing.wav", "missing"); },
       "cannot open"},
      {"empty file", [](const fs::path&) { return AudioClip::Load("AudioClip/empty"); }, "not a WAV file"},
      {"cut short", [](const fs::path&) { return AudioClip::Load("AudioClip/cut"); }, "runs past the end"},
  };
  for (const Case& c : cases) {
    LogCapture cap;
    EXPECT_EQ(c.load(root_), nullptr) << c.what;
    // An ASSERT, because the checks below read Lines()[0].
    ASSERT_EQ(cap.Lines().size(), 1u) << c.what;
    EXPECT_EQ(cap.Lines()[0].level, LogLevel::Error) << c.what;
    EXPECT_TRUE(cap.Contains(c.log)) << c.what << ": " << cap.Lines()[0].text;
  }
}

// The headers are read in one go from the front of the file; a format chunk behind a long
// metadata chunk is still found where it lies.
TEST_F(ClipFolder, AFormatChunkFarIntoTheFileIsStillRead) {
  const std::string notes = Chunk("LIST", std::string(10000, 'n'));
  Write("content/AudioClip/Far.wav",
        Riff(notes + Chunk("fmt ", FmtBody(1, 1, 22050, 16)) + Chunk("data", Samples16({7, 8, 9}))));
  auto clip = AudioClip::Load("AudioClip/Far");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->samples(), 3u);
  EXPECT_EQ(clip->data(), (std::vector<int16_t>{7, 8, 9}));
}

TEST_F(ClipFolder, AClipDecodesOnlyWhenItsSamplesAreAskedFor) {
  Write("content/AudioClip/Car.wav", MonoWav({1, -2, 3, -4}, 4));
  Write("content/AudioClip/Meow Sound.wav", MonoWav({5, 6}, 4));
  auto clip = AudioClip::Load("AudioClip/Car");
  ASSERT_NE(clip, nullptr);
  // Has to be checked before data() is called, since that call decodes the clip. The sample count
  // and length below it are known from the headers alone.
  EXPECT_FALSE(clip->isDecoded()) << "loading read the samples";
  EXPECT_EQ(clip->samples(), 4u);
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  EXPECT_EQ(clip->data(), (std::vector<int16_t>{1, -2, 3, -4}));
  EXPECT_TRUE(clip->isDecoded());

  auto gone = AudioClip::Load("AudioClip/Meow Sound");
  ASSERT_NE(gone, nullptr);
  // The file goes after the load, so the clip has good headers but nothing left to decode from.
  fs::remove(root_ / "content/AudioClip/Meow Sound.wav");
  LogCapture cap;
  // data() has to come before samples() here: the count from the headers drops to 0 once decoding
  // has been tried and has failed.
  EXPECT_TRUE(gone->data().empty());
  EXPECT_EQ(gone->samples(), 0u) << "a clip that cannot be decoded has nothing to play";
  EXPECT_EQ(cap.Count("audio clip \"Meow Sound\" cannot be decoded"), 1);
}

}  // namespace
}  // namespace engine::test
