#pragma once
// The data a clip is synthesised from: instruments (waveform, envelope, pitch movement) and
// clips made of voices that play step patterns on those instruments. Recipes live as JSON in
// content/audio; the synthesiser itself knows no clip by name.
//
// A recipe file is {"instruments": {name: instrument, ...}, "clips": [clip, ...]}, either part
// optional.
//   instrument: {"wave": "square|triangle|sine|saw|noise", "duty", "volume", "attack", "decay",
//                "sustain", "release", "pitch": [[seconds, semitones], ...],
//                "vibrato": {"rate", "depth"}, "tremolo": {"rate", "depth"}, "cutoff", "note"}
//               (noise changes value at the note's frequency, so a higher note is brighter)
//   clip:       {"name", "loop", "peak", "bpm", "div" (steps per beat), "step" (seconds,
//                instead of bpm/div), "voices": [voice, ...]}
//   voice:      {"instrument": name or instrument, "pattern", "volume", "div", "transpose",
//                "repeat"}
//   pattern:    tokens split by spaces: a note name ("C4", "F#3", "Bb2") starts a note, "x"
//               plays the instrument's own note, "-" holds the note one more step, "." rests,
//               "|" marks a bar and takes no time.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

enum class Wave { Square, Triangle, Sine, Saw, Noise };

/// A point of a pitch envelope: `semitones` above the note's pitch `seconds` after it starts.
struct PitchPoint {
  double seconds = 0;
  double semitones = 0;
};

struct Instrument {
  Wave wave = Wave::Square;
  double duty = 0.5;  ///< high part of a square wave's period, 0..1
  double volume = 1.0;
  double attack = 0.005;  ///< seconds; a short ramp keeps note starts from clicking
  double decay = 0.1;
  double sustain = 0.7;  ///< level held after the decay while the note is held, 0..1
  double release = 0.05;
  std::vector<PitchPoint> pitch;  ///< linear between points, last value held; empty: no bend
  double vibratoRate = 0;         ///< Hz
  double vibratoDepth = 0;        ///< semitones
  double tremoloRate = 0;         ///< Hz
  double tremoloDepth = 0;        ///< 0..1 of the amplitude
  double cutoff = 0;              ///< one-pole low-pass corner in Hz; 0: no filter
  double hitFrequency = 440;      ///< pitch of an "x" hit in a pattern
};

/// One note of a voice, in seconds from the clip's start.
struct NoteEvent {
  double start = 0;
  double held = 0;  ///< seconds until the release starts
  double frequency = 0;
};

struct Voice {
  Instrument instrument;
  double volume = 1.0;
  double stepSeconds = 0;
  int steps = 0;                 ///< pattern length in steps (rests and ties included)
  int repeat = 1;                ///< times a one-shot clip plays the pattern; loops repeat it to fill
  std::vector<NoteEvent> notes;  ///< one pass of the pattern
};

struct ClipRecipe {
  std::string name;
  bool loop = false;  ///< music: the length is exactly the pattern, tails wrap to the start
  double peak = 0.8;  ///< the rendered clip is scaled so its loudest sample reaches this
  std::vector<Voice> voices;
  std::string source;  ///< the recipe file, for messages
};

struct RecipeBook {
  std::map<std::string, Instrument, std::less<>> instruments;
  std::vector<ClipRecipe> clips;
};

/// Frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb2"; false when it isn't one.
bool NoteFrequency(std::string_view name, double& frequency);

struct RecipeFile {
  std::string source;  ///< file name, for messages
  std::string text;    ///< its JSON
};

/// Reads recipe files into one book. The instruments of every file are gathered first, so a
/// clip may name an instrument of any file. Every fault (bad JSON, unknown key, unknown
/// instrument, bad note, duplicate name, a loop whose voices don't fit its length) is appended
/// to `errors` as one line naming the file; a faulty clip is left out of the book.
RecipeBook ParseRecipes(const std::vector<RecipeFile>& files, std::vector<std::string>& errors);

}  // namespace tools
