/*
 * Renders a clip by adding each note of each voice into one shared buffer of doubles, then scaling
 * the finished sum to 16-bit samples. Each note runs its own oscillator, low-pass filter and
 * envelope, so overlapping notes share nothing but the buffer. Scaling has to come last, because
 * the loudest sample is known only once all notes are mixed. A loop fixes the buffer length before
 * rendering and wraps into it, while a one-shot lets the notes extend it.
 */
#include "tools/audiosynth/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace tools {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kSemitonesPerOctave = 12.0;
constexpr double kInt16Max = 32767.0;

size_t ToSamples(double seconds) { return static_cast<size_t>(std::llround(seconds * kSampleRate)); }

/// Level while the key is held: attack ramp, decay to the sustain level, then sustain.
double GateLevel(const Instrument& in, double t) {
  // With a zero attack this test fails from t = 0, so the division is never reached; the decay
  // test below works the same way.
  if (t < in.attack) return t / in.attack;
  const double d = t - in.attack;
  if (d < in.decay) return 1.0 - (1.0 - in.sustain) * d / in.decay;
  return in.sustain;
}

/// The release fades from wherever the note was when the key let go.
double Envelope(const Instrument& in, double t, double held) {
  if (t < held) return GateLevel(in, t);
  if (in.release <= 0) return 0;
  const double r = (t - held) / in.release;
  // A note let go early fades from the level it had reached: with attack 0.1 and held 0.05 the
  // fade starts at 0.5, not at 1.
  return r >= 1 ? 0 : GateLevel(in, held) * (1 - r);
}

double PitchBend(const std::vector<PitchPoint>& points, double t) {
  if (points.empty()) return 0;
  if (t <= points.front().seconds) return points.front().semitones;
  for (size_t i = 1; i < points.size(); ++i) {
    const PitchPoint& a = points[i - 1];
    const PitchPoint& b = points[i];
    // Here t is already at or past a.seconds, so b.seconds is strictly greater and the divisor is
    // positive, even when two points share a time to make a jump.
    if (t < b.seconds) return a.semitones + (b.semitones - a.semitones) * (t - a.seconds) / (b.seconds - a.seconds);
  }
  return points.back().semitones;
}

/// Waveforms start at 0 where they can, so a note's first sample doesn't jump.
double Oscillator(Wave wave, double phase, double duty) {
  switch (wave) {
    case Wave::Square: return phase < duty ? 1.0 : -1.0;
    case Wave::Triangle:
      if (phase < 0.25) return 4 * phase;
      if (phase < 0.75) return 2 - 4 * phase;
      return 4 * phase - 4;
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Saw: return phase < 0.5 ? 2 * phase : 2 * phase - 2;
    case Wave::Noise: return 0;  // sample-and-hold, handled by the caller
  }
  return 0;
}

/// Adds one note into `mix` from sample `first`; a loop wraps indices around its length, a
/// one-shot grows the buffer.
void RenderNote(const Instrument& in, const NoteEvent& note, double volume, size_t first, bool wrap, uint32_t seed,
                std::vector<double>& mix) {
  const size_t length = ToSamples(note.held + in.release);
  if (!wrap && mix.size() < first + length) mix.resize(first + length, 0.0);
  std::minstd_rand noise(seed);
  auto random = [&noise] { return 2.0 * (noise() - noise.min()) / double(noise.max() - noise.min()) - 1.0; };
  double held = random();
  double phase = 0;
  double filtered = 0;
  // An alpha of 1 makes the filter output equal its input, which is how a cutoff of 0 bypasses it.
  const double alpha = in.cutoff > 0 ? 1.0 - std::exp(-kTwoPi * in.cutoff / kSampleRate) : 1.0;
  for (size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double semis = PitchBend(in.pitch, t);
    if (in.vibratoDepth > 0) semis += in.vibratoDepth * std::sin(kTwoPi * in.vibratoRate * t);
    const double step = note.frequency * std::pow(2.0, semis / kSemitonesPerOctave) / kSampleRate;
    double value = in.wave == Wave::Noise ? held : Oscillator(in.wave, phase, in.duty);
    // Phase is accumulated rather than computed from t, so bends and vibrato change the speed of
    // the wave without making it jump.
    phase += step;
    if (phase >= 1.0) {
      phase -= std::floor(phase);
      if (in.wave == Wave::Noise) held = random();
    }
    filtered += alpha * (value - filtered);
    double amp = Envelope(in, t, note.held) * in.volume * volume;
    if (in.tremoloDepth > 0) amp *= 1.0 - in.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * in.tremoloRate * t));
    // The modulo also covers a tail longer than the whole loop, which wraps more than once.
    const size_t at = wrap ? (first + i) % mix.size() : first + i;
    mix[at] += filtered * amp;
  }
}

double VoiceSeconds(const Voice& v) { return v.steps * v.stepSeconds; }

}  // namespace

std::vector<int16_t> Synthesize(const ClipRecipe& clip) {
  std::vector<double> mix;
  double loopSeconds = 0;
  if (clip.loop) {
    for (const Voice& v : clip.voices) loopSeconds = std::max(loopSeconds, VoiceSeconds(v));
    mix.assign(std::max<size_t>(ToSamples(loopSeconds), 1), 0.0);
  }
  uint32_t seed = 1;
  for (const Voice& v : clip.voices) {
    // A 2 s voice in an 8 s loop plays 4 passes; rounding absorbs floating-point error in the
    // quotient.
    const int passes = clip.loop ? static_cast<int>(std::lround(loopSeconds / VoiceSeconds(v))) : v.repeat;
    for (int pass = 0; pass < passes; ++pass) {
      const double offset = pass * VoiceSeconds(v);
      for (const NoteEvent& n : v.notes) {
        RenderNote(v.instrument, n, v.volume, ToSamples(offset + n.start), clip.loop, seed++, mix);
      }
    }
  }
  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::abs(s));
  std::vector<int16_t> out(mix.size(), 0);
  if (peak <= 0) return out;
  // With a mixed peak of 2.0 and a clip peak of 0.8 the scale is 13106.8, so the loudest sample
  // becomes 26214.
  const double scale = clip.peak / peak * kInt16Max;
  std::transform(mix.begin(), mix.end(), out.begin(),
                 [scale](double s) { return static_cast<int16_t>(std::lround(s * scale)); });
  return out;
}

}  // namespace tools
