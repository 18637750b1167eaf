#pragma once
// The synthesiser as a whole: every recipe file of a folder in, one WAV per clip out.

#include <filesystem>
#include <ostream>

namespace tools {

/// Reads every *.json recipe file of `recipeDir` (in name order), and writes "<clip name>.wav"
/// for each clip into `outDir`, creating it. Faults are printed to `err`, one line each.
/// Returns the process exit status: 0 when every clip was written, 1 when a recipe is faulty
/// (nothing is written then) or a file cannot be written.
int RunAudioSynth(const std::filesystem::path& recipeDir, const std::filesystem::path& outDir, std::ostream& out,
                  std::ostream& err);

}  // namespace tools
