// Rendering: pitch, length, loop seams and level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/audiosynth/Synthesizer.h"

namespace tools {
namespace {

/// A clip with one voice of one instrument playing `notes` steps of `step` seconds.
ClipRecipe OneVoice(const Instrument& in, std::vector<NoteEvent> notes, int steps, double step, bool loop = false) {
  ClipRecipe clip;
  clip.name = "test";
  clip.loop = loop;
  Voice v;
  v.instrument = in;
  v.stepSeconds = step;
  v.steps = steps;
  v.notes = std::move(notes);
  clip.voices.push_back(v);
  return clip;
}

// Counts steps from below zero to zero or above, one per cycle for a simple waveform, so the count
// over one second is roughly the frequency in Hz. Starting at from + 1 keeps s[i - 1] inside the
// window; `to` must not exceed the size.
int RisingZeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0 && s[i] >= 0);
  return n;
}

// Returns the largest magnitude in the window. A window reaching past the end is cut short, and an
// empty one gives 0.
int Loudest(const std::vector<int16_t>& s, size_t from, size_t to) {
  int m = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) m = std::max(m, std::abs(int(s[i])));
  return m;
}

// Rounds to the nearest sample, because a product such as seconds * rate can land just below a
// whole number and would lose a sample if truncated.
size_t At(double seconds) { return size_t(std::lround(seconds * kSampleRate)); }

// An almost rectangular envelope: full level after 1 ms, no decay and no release, so pitch and
// length can be measured without the envelope blurring them.
Instrument Held(Wave wave) {
  Instrument in;
  in.wave = wave;
  in.attack = 0.001;
  in.decay = 0;
  in.sustain = 1;
  in.release = 0;
  return in;
}

// One second at 440 Hz should give 440 rising crossings; the margin of 2 allows for cycles cut off
// at either end.
TEST(Synthesizer, EveryWaveformSoundsAtTheNotesPitch) {
  for (Wave wave : {Wave::Square, Wave::Triangle, Wave::Sine, Wave::Saw}) {
    SCOPED_TRACE(static_cast<int>(wave));
    const auto s = Synthesize(OneVoice(Held(wave), {{0, 1.0, 440.0}}, 1, 1.0));
    ASSERT_EQ(s.size(), size_t(kSampleRate));
    EXPECT_NEAR(RisingZeroCrossings(s, 0, s.size()), 440, 2);
  }
}

// Two envelope points at the same time make a jump instead of a glide. Half a second at 220 Hz
// gives 110 cycles, and half a second at 440 Hz gives 220.
TEST(Synthesizer, PitchEnvelopeBendsTheNote) {
  Instrument in = Held(Wave::Sine);
  in.pitch = {{0, 0}, {0.5, 0}, {0.5, 12}};  // an octave up halfway through
  const auto s = Synthesize(OneVoice(in, {{0, 1.0, 220.0}}, 1, 1.0));
  ASSERT_EQ(s.size(), size_t(kSampleRate));
  EXPECT_NEAR(RisingZeroCrossings(s, 0, s.size() / 2), 110, 2);
  EXPECT_NEAR(RisingZeroCrossings(s, s.size() / 2, s.size()), 220, 2);
}

TEST(Synthesizer, AOneShotLastsUntilItsLastReleaseEnds) {
  Instrument in = Held(Wave::Square);
  in.release = 0.25;
  // The second note ends its hold at 0.5 + 0.25 = 0.75 s and its release at 1.0 s, which sets the
  // clip's length. The window from 0.55 to 0.65 s lies inside the hold.
  const auto s = Synthesize(OneVoice(in, {{0, 0.1, 440}, {0.5, 0.25, 440}}, 4, 0.25));
  EXPECT_EQ(s.size(), At(1.0));
  const int held = Loudest(s, At(0.55), At(0.65));
  EXPECT_GT(held, 1000);
  EXPECT_LT(Loudest(s, At(0.99), s.size()), held / 10) << "faded out by the release";
}

// Two steps of 0.1 s make a pass of 0.2 s, so passes start at 0, 0.2 and 0.4 s. The clip ends with
// the last note at 0.5 s, leaving out the final rest.
TEST(Synthesizer, RepeatPlaysThePatternAgain) {
  ClipRecipe clip = OneVoice(Held(Wave::Sine), {{0, 0.1, 440}}, 2, 0.1);
  clip.voices[0].repeat = 3;
  const auto s = Synthesize(clip);
  EXPECT_EQ(s.size(), At(0.5)) << "third pass starts at 0.4 s";
  EXPECT_EQ(Loudest(s, At(0.11), At(0.19)), 0) << "rest between passes";
  EXPECT_GT(Loudest(s, At(0.41), At(0.49)), 1000) << "the third pass";
}

TEST(Synthesizer, ALoopIsExactlyItsPatternAndTailsWrapToTheStart) {
  Instrument in = Held(Wave::Sine);
  in.release = 0.5;
  // One note on the last of four steps: its release runs past the end of the loop.
  const auto s = Synthesize(OneVoice(in, {{0.75, 0.25, 440}}, 4, 0.25, true));
  ASSERT_EQ(s.size(), size_t(kSampleRate));
  EXPECT_GT(Loudest(s, 0, At(0.125)), 1000) << "the tail sounds at the start of the loop";
  EXPECT_EQ(Loudest(s, At(0.5), At(0.75)), 0) << "silence before the note";
}

// A voice volume of 0.01 must not make the clip quiet: the finished mix is scaled so that its
// loudest sample is peak * 32767, here about 16383.
TEST(Synthesizer, TheLoudestSampleReachesThePeak) {
  ClipRecipe clip = OneVoice(Held(Wave::Square), {{0, 0.1, 440}}, 1, 0.1);
  clip.voices[0].volume = 0.01;
  clip.peak = 0.5;
  const auto s = Synthesize(clip);
  EXPECT_NEAR(Loudest(s, 0, s.size()), 0.5 * 32767, 1);
}

}  // namespace
}  // namespace tools
