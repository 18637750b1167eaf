#pragma once
// Writes 16-bit PCM mono WAV files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

/// Writes `samples` as a 16-bit PCM mono WAV at `sampleRate`. The file is written beside its
/// final name and renamed into place, so an interrupted build never leaves a half-written clip.
/// Returns false and fills `error` when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error);

}  // namespace tools
