// Reading recipes: note names, patterns, timing and where instruments come from.

#include <gtest/gtest.h>

#include "tools/audiosynth/Recipe.h"

namespace tools {
namespace {

// Covers sharps, flats, both spellings of one pitch (C#4 and Db4) and octaves down to -1. The
// rejected names include a missing octave, a letter outside A to G, lower case, a double sharp, an
// octave above 10 and trailing characters.
TEST(NoteFrequency, ReadsNoteNames) {
  struct Case {
    const char* name;
    double hz;
  };
  const Case cases[] = {
      {"A4", 440.0},     {"A5", 880.0},     {"A3", 220.0},    {"C4", 261.6256}, {"C#4", 277.1826},
      {"Db4", 277.1826}, {"Bb2", 116.5409}, {"B9", 15804.27}, {"C-1", 8.1758},
  };
  for (const Case& c : cases) {
    double hz = 0;
    ASSERT_TRUE(NoteFrequency(c.name, hz)) << c.name;
    // The tolerance is relative, since the expected values are rounded: 0.0044 Hz at A4 but about
    // 0.16 Hz at B9.
    EXPECT_NEAR(hz, c.hz, c.hz * 1e-5) << c.name;
  }
  for (const char* bad : {"", "A", "H4", "a4", "C#", "C##4", "A11", "A4x", "x", "-"}) {
    // No note has a negative frequency, so -1 surviving shows that the output was not written.
    double hz = -1;
    EXPECT_FALSE(NoteFrequency(bad, hz)) << bad;
    EXPECT_EQ(hz, -1) << "left alone on failure: " << bad;
  }
}

// Parses recipes that are meant to be faultless. Each fault becomes a test failure with its own
// text, but the book is still returned, so callers assert the clip count before indexing.
RecipeBook Parse(const std::vector<RecipeFile>& files) {
  std::vector<std::string> errors;
  RecipeBook book = ParseRecipes(files, errors);
  for (const std::string& e : errors) ADD_FAILURE() << e;
  return book;
}

// At 0.5 s a step, A4 takes steps 1 and 2, the rest step 3, x with its two ties steps 4 to 6, and
// C5 step 7. That puts the starts at 0, 1.5 and 3.0 s.
TEST(Recipe, PatternStepsBecomeNotes) {
  RecipeBook book = Parse({{"a.json", R"({"clips": [{"name": "tune", "step": 0.5, "voices": [
      {"instrument": {"wave": "sine", "note": "A3"}, "transpose": 12, "pattern": "A4 - . | x - - C5"}]}]})"}});
  ASSERT_EQ(book.clips.size(), 1u);
  const Voice& v = book.clips[0].voices[0];
  EXPECT_EQ(v.steps, 7) << "bar lines take no time";
  ASSERT_EQ(v.notes.size(), 3u);
  EXPECT_DOUBLE_EQ(v.notes[0].start, 0.0);
  EXPECT_DOUBLE_EQ(v.notes[0].held, 1.0) << "a tie holds the note one more step";
  EXPECT_NEAR(v.notes[0].frequency, 880.0, 1e-6) << "transposed an octave up";
  EXPECT_DOUBLE_EQ(v.notes[1].start, 1.5) << "the rest took a step";
  EXPECT_DOUBLE_EQ(v.notes[1].held, 1.5);
  EXPECT_NEAR(v.notes[1].frequency, 440.0, 1e-6) << "x hits the instrument's own note, transposed";
  EXPECT_DOUBLE_EQ(v.notes[2].start, 3.0);
}

// A step lasts 60 / bpm / div seconds: 60 / 120 / 4 = 0.125 and, with the voice's own div of 2, 60
// / 120 / 2 = 0.25. The clip with "step" ignores the tempo.
TEST(Recipe, StepLengthComesFromTempoUnlessGiven) {
  RecipeBook book = Parse({{"a.json", R"({"instruments": {"i": {"wave": "sine"}}, "clips": [
      {"name": "tempo", "bpm": 120, "div": 4, "voices": [
        {"instrument": "i", "pattern": "C4"}, {"instrument": "i", "div": 2, "pattern": "C4"}]},
      {"name": "fixed", "step": 0.03, "voices": [{"instrument": "i", "pattern": "C4"}]}]})"}});
  ASSERT_EQ(book.clips.size(), 2u);
  EXPECT_DOUBLE_EQ(book.clips[0].voices[0].stepSeconds, 0.125) << "sixteenths at 120 bpm";
  EXPECT_DOUBLE_EQ(book.clips[0].voices[1].stepSeconds, 0.25) << "a voice's own division";
  EXPECT_DOUBLE_EQ(book.clips[1].voices[0].stepSeconds, 0.03);
}

TEST(Recipe, InstrumentsOfAnyFileAreKnownToEveryClip) {
  // The clip's file sorts first; the instrument it names is in a later file.
  RecipeBook book = Parse({
      {"effects.json", R"({"clips": [{"name": "blip", "voices": [{"instrument": "lead", "pattern": "C5"}]}]})"},
      {"instruments.json", R"({"instruments": {"lead": {"wave": "triangle", "volume": 0.25}}})"},
  });
  ASSERT_EQ(book.clips.size(), 1u);
  EXPECT_EQ(book.clips[0].voices[0].instrument.wave, Wave::Triangle);
  EXPECT_DOUBLE_EQ(book.clips[0].voices[0].instrument.volume, 0.25);
}

// Faults are collected per clip, so one bad clip does not cost the book its good ones. It is
// RunAudioSynth that refuses to write anything once there are errors.
TEST(Recipe, AFaultyClipIsLeftOutAndTheOthersKept) {
  std::vector<std::string> errors;
  RecipeBook book = ParseRecipes({{"a.json", R"({"clips": [
      {"name": "good", "voices": [{"instrument": {"wave": "sine"}, "pattern": "C4"}]},
      {"name": "bad", "voices": [{"instrument": {"wave": "organ"}, "pattern": "C4"}]}]})"}},
                                 errors);
  ASSERT_EQ(book.clips.size(), 1u);
  EXPECT_EQ(book.clips[0].name, "good");
  // Exactly one error, because the pattern of a voice that already has a fault is not parsed and
  // so adds no follow-on messages.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("a.json, clip \"bad\", voice 1"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("\"wave\" must be"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace tools
