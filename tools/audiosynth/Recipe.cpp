/*
 * Parses JSON recipe texts into a book of instruments and clips, checking every value on the way.
 * Instruments from all files are read first, then the clips, so a clip can name an instrument from
 * any file. Faults do not throw: they go to a shared error list through a Context that knows its
 * place in the recipes and remembers whether anything failed there. Parsers return a usable or
 * partly filled value even after a fault, and the caller checks the Context before putting the
 * result in the book.
 */
#include "tools/audiosynth/Recipe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <set>
#include <sstream>

namespace tools {
namespace {

using nlohmann::json;

// Equal temperament is anchored here: A4 is MIDI note 69 at 440 Hz, and each semitone multiplies
// the frequency by 2^(1/12).
constexpr double kA4Frequency = 440.0;
constexpr int kA4Midi = 69;
constexpr int kSemitonesPerOctave = 12;
constexpr int kLowestOctave = -1;
constexpr int kHighestOctave = 10;
constexpr double kDefaultBpm = 120.0;
constexpr int kDefaultStepsPerBeat = 4;
constexpr double kSecondsPerMinute = 60.0;
// Voices of a loop must repeat a whole number of times in it; this absorbs rounding of the
// step lengths.
constexpr double kLoopFitTolerance = 1e-6;

/// Where in the recipes we are, so every fault names its file and clip.
class Context {
 public:
  // Keeps a reference to the error list, which must therefore outlive the Context and all its
  // children.
  Context(std::string where, std::vector<std::string>& errors) : where_(std::move(where)), errors_(errors) {}
  // A child shares the parent's error list but starts with its own clean status. Its faults reach
  // the parent's status only through Take, so forgetting that call would let a faulty part
  // through.
  Context(const Context& parent, const std::string& part)
      : where_(parent.where_ + ", " + part), errors_(parent.errors_) {}

  void Fail(const std::string& message) {
    errors_.push_back(where_ + ": " + message);
    ok_ = false;
  }
  bool Ok() const { return ok_; }
  /// Folds a child's outcome into this one.
  void Take(const Context& child) { ok_ = ok_ && child.ok_; }

 private:
  std::string where_;
  std::vector<std::string>& errors_;
  bool ok_ = true;
};

bool IsObject(const json& value, const char* what, Context& ctx) {
  if (value.is_object()) return true;
  ctx.Fail(std::string(what) + " must be an object");
  return false;
}

/// Unknown keys are faults: a misspelt "sustian" would otherwise be silently ignored.
void CheckKeys(const json& obj, std::initializer_list<std::string_view> allowed, Context& ctx) {
  for (const auto& [key, value] : obj.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) ctx.Fail("unknown key \"" + key + "\"");
  }
}

// Returns the fallback when the key is absent, and also after reporting a wrong type or a value
// out of range, so the caller can carry on and find further faults. Both limits are allowed
// values, but the fallback itself is not checked: "step" relies on that style of default, with 0
// meaning not given.
double Number(const json& obj, const char* key, double fallback, double min, double max, Context& ctx) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_number()) {
    ctx.Fail(std::string("\"") + key + "\" must be a number");
    return fallback;
  }
  double v = it->get<double>();
  if (v < min || v > max) {
    std::ostringstream msg;
    msg << "\"" << key << "\" is " << v << ", outside " << min << " .. " << max;
    ctx.Fail(msg.str());
    return fallback;
  }
  return v;
}

// There is no fallback as in Number: an absent key is a fault just like a wrong type. Optional
// strings must be tested with contains first, as "note" is.
std::string String(const json& obj, const char* key, Context& ctx) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) {
    ctx.Fail(std::string("\"") + key + "\" must be a string");
    return {};
  }
  return it->get<std::string>();
}

bool Bool(const json& obj, const char* key, bool fallback, Context& ctx) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_boolean()) {
    ctx.Fail(std::string("\"") + key + "\" must be true or false");
    return fallback;
  }
  return it->get<bool>();
}

// Leaves `wave` alone when the name is unknown; the caller reports the fault.
bool ParseWave(const std::string& name, Wave& wave) {
  static const std::pair<const char*, Wave> kWaves[] = {
      {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"sine", Wave::Sine},
      {"saw", Wave::Saw},       {"noise", Wave::Noise},
  };
  for (const auto& [n, w] : kWaves) {
    if (name == n) {
      wave = w;
      return true;
    }
  }
  return false;
}

/// Reads {"rate": Hz, "depth": d} into the two fields.
void Modulation(const json& obj, const char* key, double maxDepth, double& rate, double& depth, Context& ctx) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  // A context of its own makes the message name the block, for example "vibrato", and not just the
  // instrument around it.
  Context sub(ctx, key);
  if (IsObject(*it, key, sub)) {
    CheckKeys(*it, {"rate", "depth"}, sub);
    // Within a block that is present, an omitted rate or depth becomes 0, not the value the
    // instrument had before.
    rate = Number(*it, "rate", 0, 0, 1000, sub);
    depth = Number(*it, "depth", 0, 0, maxDepth, sub);
  }
  ctx.Take(sub);
}

// Appends points in the order given, and stops at the first bad one, since later times could not
// be judged against it.
void PitchEnvelope(const json& obj, std::vector<PitchPoint>& points, Context& ctx) {
  auto it = obj.find("pitch");
  if (it == obj.end()) return;
  if (!it->is_array()) {
    ctx.Fail("\"pitch\" must be a list of [seconds, semitones] pairs");
    return;
  }
  for (const json& p : *it) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      ctx.Fail("\"pitch\" must be a list of [seconds, semitones] pairs");
      return;
    }
    PitchPoint point{p[0].get<double>(), p[1].get<double>()};
    // Equal times are allowed: [0.5, 0] followed by [0.5, 12] is a sudden jump of an octave. Only
    // a step backwards is a fault.
    if (point.seconds < 0 || (!points.empty() && point.seconds < points.back().seconds)) {
      ctx.Fail("\"pitch\" times must start at 0 or later and never go back");
      return;
    }
    points.push_back(point);
  }
}

// Fields that are absent keep the defaults of Instrument, since each Number call passes the
// current value as its fallback. Used for named instruments and for those written inside a voice,
// so both follow the same limits.
Instrument ParseInstrument(const json& obj, Context& ctx) {
  Instrument in;
  if (!IsObject(obj, "an instrument", ctx)) return in;
  CheckKeys(obj,
            {"wave", "duty", "volume", "attack", "decay", "sustain", "release", "pitch", "vibrato", "tremolo", "cutoff",
             "note"},
            ctx);
  if (!ParseWave(String(obj, "wave", ctx), in.wave)) ctx.Fail("\"wave\" must be square, triangle, sine, saw or noise");
  in.duty = Number(obj, "duty", in.duty, 0.01, 0.99, ctx);
  in.volume = Number(obj, "volume", in.volume, 0, 4, ctx);
  in.attack = Number(obj, "attack", in.attack, 0, 10, ctx);
  in.decay = Number(obj, "decay", in.decay, 0, 10, ctx);
  in.sustain = Number(obj, "sustain", in.sustain, 0, 1, ctx);
  in.release = Number(obj, "release", in.release, 0, 10, ctx);
  in.cutoff = Number(obj, "cutoff", in.cutoff, 0, 20000, ctx);
  PitchEnvelope(obj, in.pitch, ctx);
  Modulation(obj, "vibrato", 24, in.vibratoRate, in.vibratoDepth, ctx);
  Modulation(obj, "tremolo", 1, in.tremoloRate, in.tremoloDepth, ctx);
  if (obj.contains("note")) {
    std::string note = String(obj, "note", ctx);
    // NoteFrequency writes only on success, so a bad name leaves the default hit frequency in
    // place.
    if (!NoteFrequency(note, in.hitFrequency)) ctx.Fail("\"note\" \"" + note + "\" is not a note name");
  }
  return in;
}

/// Turns "C4 - E4 . | x" into notes: a name starts a note, "x" hits the instrument's own
/// note, "-" holds the previous note one step longer, "." rests, "|" marks a bar and takes no
/// time.
void ParsePattern(const std::string& pattern, double transpose, Voice& voice, Context& ctx) {
  std::istringstream in(pattern);
  std::string token;
  // Transposing is a single factor on every frequency: 12 semitones give 2, and -12 give 0.5. It
  // applies to "x" hits as well as to named notes.
  const double shift = std::pow(2.0, transpose / kSemitonesPerOctave);
  constexpr size_t kNone = static_cast<size_t>(-1);
  // An index and not a pointer, because push_back may move the notes. A rest resets it, so a tie
  // cannot reach back across silence.
  size_t current = kNone;  // index of the note a "-" extends
  while (in >> token) {
    if (token == "|") continue;
    // Taken before the step is counted, so the first note starts at 0, while the messages below
    // number steps from 1. In "C4 H4" the bad note is at step 2.
    const double at = voice.steps * voice.stepSeconds;
    ++voice.steps;
    if (token == ".") {
      current = kNone;
    } else if (token == "-") {
      if (current == kNone) {
        ctx.Fail("a \"-\" at step " + std::to_string(voice.steps) + " has no note to hold");
        return;
      }
      // The tie's own step was counted above, so the note grows and the following one starts later
      // by the same amount.
      voice.notes[current].held += voice.stepSeconds;
    } else {
      // Preset for "x", which skips the name lookup; for any other token NoteFrequency overwrites
      // it or fails.
      double f = voice.instrument.hitFrequency;
      if (token != "x" && !NoteFrequency(token, f)) {
        ctx.Fail("\"" + token + "\" at step " + std::to_string(voice.steps) + " is not a note name");
        return;
      }
      current = voice.notes.size();
      voice.notes.push_back({at, voice.stepSeconds, f * shift});
    }
  }
  // Reached also by a pattern of bar lines alone. Rejecting zero steps here is what lets
  // CheckLoopFit divide by a voice's length.
  if (voice.steps == 0) ctx.Fail("the pattern is empty");
}

// Expects the instruments of all files to be in the book already. The returned voice is complete
// only if ctx is still Ok.
Voice ParseVoice(const json& obj, const RecipeBook& book, double clipStep, double bpm, int clipDiv, bool loop,
                 Context& ctx) {
  Voice voice;
  if (!IsObject(obj, "a voice", ctx)) return voice;
  CheckKeys(obj, {"instrument", "volume", "div", "pattern", "repeat", "transpose"}, ctx);
  auto inst = obj.find("instrument");
  if (inst != obj.end() && inst->is_string()) {
    auto found = book.instruments.find(inst->get<std::string>());
    if (found == book.instruments.end()) {
      ctx.Fail("unknown instrument \"" + inst->get<std::string>() + "\"");
    } else {
      // The voice gets its own copy, so it does not depend on the book's instrument map
      // afterwards.
      voice.instrument = found->second;
    }
  } else if (inst != obj.end()) {
    voice.instrument = ParseInstrument(*inst, ctx);
  } else {
    ctx.Fail("\"instrument\" is missing");
  }
  voice.volume = Number(obj, "volume", 1, 0, 4, ctx);
  const double div = Number(obj, "div", clipDiv, 1, 64, ctx);
  // The clip's fixed step wins unless the voice sets its own "div", which brings the tempo back:
  // at 120 bpm and div 2 a step is 60 / 120 / 2 = 0.25 s, whatever "step" says.
  voice.stepSeconds = clipStep > 0 && !obj.contains("div") ? clipStep : kSecondsPerMinute / bpm / div;
  voice.repeat = static_cast<int>(Number(obj, "repeat", 1, 1, 1000, ctx));
  if (loop && obj.contains("repeat")) ctx.Fail("\"repeat\" has no meaning in a loop: voices repeat to fill it");
  const double transpose = Number(obj, "transpose", 0, -48, 48, ctx);
  // Skipped after a fault, because the pattern depends on the instrument and step length; one
  // mistake would otherwise set off misleading messages about notes.
  if (ctx.Ok()) ParsePattern(String(obj, "pattern", ctx), transpose, voice, ctx);
  return voice;
}

/// A loop is as long as its longest voice; every shorter voice must fit a whole number of times.
void CheckLoopFit(const ClipRecipe& clip, Context& ctx) {
  double longest = 0;
  for (const Voice& v : clip.voices) longest = std::max(longest, v.steps * v.stepSeconds);
  for (size_t i = 0; i < clip.voices.size(); ++i) {
    const double length = clip.voices[i].steps * clip.voices[i].stepSeconds;
    // The length cannot be zero: this runs only when all voices parsed cleanly, so each has at
    // least one step and a positive step length. Voices of 4 and 2 equal steps give 2 and fit; 4
    // and 3 give 1.333 and do not.
    const double times = longest / length;
    if (std::abs(times - std::round(times)) > kLoopFitTolerance) {
      ctx.Fail("voice " + std::to_string(i + 1) + " does not repeat a whole number of times in the loop");
    }
  }
}

// Adds the clip to the book only if it has no fault at all, but goes on checking after most faults
// so that one run reports as many as it can.
void ParseClip(const json& obj, const std::string& source, RecipeBook& book, std::set<std::string>& names,
               std::vector<std::string>& errors) {
  Context ctx(source, errors);
  if (!IsObject(obj, "a clip", ctx)) return;
  ClipRecipe clip;
  clip.source = source;
  clip.name = String(obj, "name", ctx);
  // The clip's name is not known until it has been read, so a fault in the name itself goes to
  // ctx, and everything after it to cc.
  Context cc(ctx, "clip \"" + clip.name + "\"");
  CheckKeys(obj, {"name", "loop", "bpm", "div", "step", "peak", "voices"}, cc);
  // The name is taken even if this clip later proves faulty, so a second clip with the same name
  // is reported in either case.
  if (!clip.name.empty() && !names.insert(clip.name).second) cc.Fail("another clip already has this name");
  // RunAudioSynth appends ".wav" to the name and joins it to the output folder, so a separator
  // would place the file in another folder.
  if (clip.name.find_first_of("/\\") != std::string::npos || clip.name == "." || clip.name == "..") {
    cc.Fail("a clip name is a file name and cannot contain a path");
  }
  clip.loop = Bool(obj, "loop", false, cc);
  clip.peak = Number(obj, "peak", clip.peak, 0.01, 1, cc);
  const double bpm = Number(obj, "bpm", kDefaultBpm, 1, 1000, cc);
  const int div = static_cast<int>(Number(obj, "div", kDefaultStepsPerBeat, 1, 64, cc));
  // 0 stands for no fixed step, which makes ParseVoice work out the step length from bpm and div.
  const double step = Number(obj, "step", 0, 0, 10, cc);
  auto voices = obj.find("voices");
  if (voices == obj.end() || !voices->is_array() || voices->empty()) {
    cc.Fail("\"voices\" must be a non-empty list");
  } else {
    for (size_t i = 0; i < voices->size(); ++i) {
      Context vc(cc, "voice " + std::to_string(i + 1));
      // Pushed even when faulty, which keeps the remaining voices checked and numbered; the whole
      // clip is dropped below if any of them failed.
      clip.voices.push_back(ParseVoice((*voices)[i], book, step, bpm, div, clip.loop, vc));
      cc.Take(vc);
    }
  }
  if (cc.Ok() && clip.loop) CheckLoopFit(clip, cc);
  // Both are needed: cc is never folded into ctx, and a missing name marks only ctx.
  if (cc.Ok() && ctx.Ok()) book.clips.push_back(std::move(clip));
}

}  // namespace

// Counts semitones from C-1 as MIDI does: A4 is (4 + 1) * 12 + 9 = 69, giving 440 Hz, and C4 is
// 60, giving 261.63 Hz. An accidental may cross the octave, so Cb4 is 59, the same as B3.
// `frequency` is written only on success.
bool NoteFrequency(std::string_view name, double& frequency) {
  static constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  // Letter and octave are the least a name can have; this also makes reading name[1] valid.
  if (name.size() < 2) return false;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kLetterSemitone[letter - 'A'];
  size_t pos = 1;
  if (name[pos] == '#') {
    ++semitone;
    ++pos;
  } else if (name[pos] == 'b') {
    --semitone;
    ++pos;
  }
  int octave = 0;
  const char* begin = name.data() + pos;
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(begin, end, octave);
  // from_chars accepts a minus sign, which octave -1 needs, and stops at the first character that
  // is not a digit. Requiring ptr to reach the end rejects names such as "A4x", and "C##4" fails
  // because no number starts at the second "#".
  if (ec != std::errc() || ptr != end || begin == end) return false;
  if (octave < kLowestOctave || octave > kHighestOctave) return false;
  const int midi = (octave + 1) * kSemitonesPerOctave + semitone;
  frequency = kA4Frequency * std::pow(2.0, static_cast<double>(midi - kA4Midi) / kSemitonesPerOctave);
  return true;
}

// The parsed documents are kept between the two passes, so every instrument is known before the
// first clip is looked at, whatever the file order. Files are taken in the order given, which
// decides the order of clips and errors.
RecipeBook ParseRecipes(const std::vector<RecipeFile>& files, std::vector<std::string>& errors) {
  RecipeBook book;
  std::vector<json> docs(files.size());
  for (size_t f = 0; f < files.size(); ++f) {
    Context ctx(files[f].source, errors);
    // With exceptions turned off, broken text yields a discarded value instead of a throw, and the
    // other files are still read.
    docs[f] = json::parse(files[f].text, nullptr, false);
    if (docs[f].is_discarded()) {
      ctx.Fail("not valid JSON");
      continue;
    }
    if (!IsObject(docs[f], "a recipe file", ctx)) continue;
    CheckKeys(docs[f], {"instruments", "clips"}, ctx);
    auto inst = docs[f].find("instruments");
    if (inst == docs[f].end()) continue;
    if (!IsObject(*inst, "\"instruments\"", ctx)) continue;
    for (const auto& [name, value] : inst->items()) {
      Context ic(ctx, "instrument \"" + name + "\"");
      Instrument in = ParseInstrument(value, ic);
      // The first instrument with a name stays in the book; the later one is reported and left
      // out.
      if (book.instruments.count(name)) ic.Fail("another instrument already has this name");
      if (ic.Ok()) book.instruments.emplace(name, in);
    }
  }
  std::set<std::string> names;
  for (size_t f = 0; f < files.size(); ++f) {
    // Broken texts and documents that are not objects were reported in the first pass, so they are
    // passed over without a second message.
    if (!docs[f].is_object()) continue;
    auto clips = docs[f].find("clips");
    if (clips == docs[f].end()) continue;
    if (!clips->is_array()) {
      Context(files[f].source, errors).Fail("\"clips\" must be a list");
      continue;
    }
    for (const json& clip : *clips) ParseClip(clip, files[f].source, book, names, errors);
  }
  return book;
}

}  // namespace tools
