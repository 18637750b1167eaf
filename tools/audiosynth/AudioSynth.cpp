/*
 * Turns a folder of JSON recipes into WAV files in stages: read all texts, parse them into a book,
 * render every clip in memory, then write. Faults from parsing and rendering gather in one list,
 * which is checked before the output folder is touched, so a faulty recipe leaves the disk
 * unchanged. Trouble reading or writing a file ends the run at once.
 */
#include "tools/audiosynth/AudioSynth.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tools/audiosynth/Recipe.h"
#include "tools/audiosynth/Synthesizer.h"
#include "tools/audiosynth/WavWriter.h"

namespace tools {
namespace {

bool ReadRecipeFiles(const std::filesystem::path& dir, std::vector<RecipeFile>& files, std::ostream& err) {
  std::error_code ec;
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") paths.push_back(entry.path());
  }
  // On failure the iterator compares equal to the end and the loop simply stops, so the error code
  // has to be checked afterwards.
  if (ec) {
    err << "audiosynth: cannot read the recipe folder " << dir.string() << ": " << ec.message() << "\n";
    return false;
  }
  // Directory order is unspecified; sorting keeps the order of clips and messages stable, and
  // settles which of two duplicate names counts as the second.
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file passes here and is reported later as
    // invalid JSON.
    if (!in) {
      err << "audiosynth: cannot read " << path.string() << "\n";
      return false;
    }
    files.push_back({path.filename().string(), text.str()});
  }
  return true;
}

}  // namespace

int RunAudioSynth(const std::filesystem::path& recipeDir, const std::filesystem::path& outDir, std::ostream& out,
                  std::ostream& err) {
  std::vector<RecipeFile> files;
  if (!ReadRecipeFiles(recipeDir, files, err)) return 1;
  std::vector<std::string> errors;
  RecipeBook book = ParseRecipes(files, errors);
  if (book.clips.empty() && errors.empty()) errors.push_back(recipeDir.string() + ": no clips");

  // The pointers refer into book.clips, so the book must stay alive and its clip list unchanged
  // until writing is done.
  std::vector<std::pair<const ClipRecipe*, std::vector<int16_t>>> rendered;
  for (const ClipRecipe& clip : book.clips) {
    std::vector<int16_t> samples = Synthesize(clip);
    // Also true for a clip with no samples at all.
    if (std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; })) {
      errors.push_back(clip.source + ", clip \"" + clip.name + "\": makes no sound");
    }
    rendered.emplace_back(&clip, std::move(samples));
  }
  if (!errors.empty()) {
    for (const std::string& e : errors) err << "audiosynth: " << e << "\n";
    return 1;
  }

  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    err << "audiosynth: cannot create " << outDir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  for (const auto& [clip, samples] : rendered) {
    std::string error;
    // A failure here stops the run, but clips written earlier in the loop stay in the folder.
    if (!WriteWav(outDir / (clip->name + ".wav"), samples, kSampleRate, error)) {
      err << "audiosynth: " << error << "\n";
      return 1;
    }
  }
  out << "audiosynth: wrote " << rendered.size() << " clips to " << outDir.string() << "\n";
  return 0;
}

}  // namespace tools
