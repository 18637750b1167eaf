/*
 * Feeds WavReader byte strings built in memory and checks either the decoded frequency and samples
 * or the reason given for refusing. Both tests walk a table of cases, and the case name is printed
 * with a failure.
 */
#include <gtest/gtest.h>

#include "engine/audio/WavReader.h"
#include "tests/engine/audio/WavBytes.h"

namespace engine::test {
namespace {

TEST(WavReader, ReadsPcmAndMixesChannelsDown) {
  struct Case {
    const char* what;
    std::string bytes;
    int frequency;
    std::vector<int16_t> samples;
  };
  // The extensible layout adds 24 bytes to the usual 16. The extension size of 22 counts what
  // follows it: 2 for valid bits, 4 for the mask and 16 for the sub-format.
  std::string extensible = FmtBody(0xFFFE, 1, 22050, 16);
  PutLe(extensible, 22, 2);  // extension size
  PutLe(extensible, 16, 2);  // valid bits
  PutLe(extensible, 4, 4);   // channel mask
  PutLe(extensible, 1, 2);   // sub-format: PCM, then the rest of its GUID
  // Filler instead of the real end of the PCM GUID, so the case passes only if the reader does not
  // insist on those bytes.
  extensible += std::string(14, '\x11');
  // 8-bit samples are centred on 128 and scaled by 256: 0x80 gives 0, 0xFF gives 32512, 0x00 gives
  // -32768. That string is built with its length because it contains a zero byte. Stereo pairs are
  // averaged: 100 and 300 give 200.
  const Case cases[] = {
      {"16-bit mono", MonoWav({0, 1000, -1000, 32767}, 44100), 44100, {0, 1000, -1000, 32767}},
      {"8-bit unsigned",
       Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 8)) + Chunk("data", std::string("\x80\xff\x00", 3))),
       8000,
       {0, 127 << 8, -128 << 8}},
      {"stereo is averaged",
       Riff(Chunk("fmt ", FmtBody(1, 2, 44100, 16)) + Chunk("data", Samples16({100, 300, -50, -150}))),
       44100,
       {200, -100}},
      {"unknown chunks skipped, odd sizes padded",
       Riff(Chunk("LIST", "odd") + Chunk("fmt ", FmtBody(1, 1, 11025, 16)) + Chunk("data", Samples16({7}))),
       11025,
       {7}},
      {"extensible PCM", Riff(Chunk("fmt ", extensible) + Chunk("data", Samples16({5, 6}))), 22050, {5, 6}},
  };
  for (const Case& c : cases) {
    WavData wav;
    std::string error;
    ASSERT_TRUE(WavReader::Read(c.bytes, wav, error)) << c.what << ": " << error;
    EXPECT_EQ(wav.frequency, c.frequency) << c.what;
    EXPECT_EQ(wav.samples, c.samples) << c.what;
  }
}

TEST(WavReader, RejectsMalformedFilesWithAReason) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  const std::string fmt = Chunk("fmt ", FmtBody(1, 1, 44100, 16));
  const std::string data = Chunk("data", Samples16({1, 2}));
  std::string truncated = Riff(fmt + data);
  // The data chunk still claims 4 bytes, but only 3 remain.
  truncated.resize(truncated.size() - 1);
  // The chunk body would begin at byte 44. Adding 0xFFFFFFFF to that in 32 bits wraps round to 43,
  // which would pass a careless check against the end of the file.
  std::string hugeChunk = Riff(fmt) + "data";
  PutLe(hugeChunk, 0xFFFFFFFFu, 4);
  // Mostly one thing is wrong per case, so the reason can be told apart. Half a frame is three
  // samples for two channels: 6 bytes where a frame takes 4.
  const Case cases[] = {
      {"empty", "", "not a WAV file"},
      {"text", "hello, this is not a sound file", "not a WAV file"},
      {"truncated data", truncated, "\"data\" chunk runs past the end"},
      {"a chunk size near 4 GiB", hugeChunk, "\"data\" chunk runs past the end"},
      {"no format", Riff(data), "no format chunk"},
      {"no data", Riff(fmt), "no data chunk"},
      {"float samples", Riff(Chunk("fmt ", FmtBody(3, 1, 44100, 32)) + data), "only PCM"},
      {"24-bit", Riff(Chunk("fmt ", FmtBody(1, 1, 44100, 24)) + data), "only 8- and 16-bit"},
      {"no channels", Riff(Chunk("fmt ", FmtBody(1, 0, 44100, 16)) + data), "channel count 0"},
      {"no sample rate", Riff(Chunk("fmt ", FmtBody(1, 1, 0, 16)) + data), "sample rate 0"},
      {"short format", Riff(Chunk("fmt ", "abc") + data), "format chunk is too short"},
      {"half a frame", Riff(Chunk("fmt ", FmtBody(1, 2, 44100, 16)) + Chunk("data", Samples16({1, 2, 3}))),
       "whole number of sample frames"},
      {"no samples", Riff(fmt + Chunk("data", "")), "no samples"},
  };
  for (const Case& c : cases) {
    WavData wav;
    std::string error;
    EXPECT_FALSE(WavReader::Read(c.bytes, wav, error)) << c.what;
    // Looks for a fragment, so the rest of the message may be reworded without breaking the test.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace engine::test
