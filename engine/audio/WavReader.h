#pragma once
// Reads PCM WAV data into 16-bit mono samples, the form every audio clip is kept in.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WavData {
  int frequency = 0;             ///< samples per second
  std::vector<int16_t> samples;  ///< mono; several channels are mixed down
};

/// What a WAV file holds, known from its chunk headers alone.
struct WavInfo {
  int frequency = 0;  ///< samples per second
  size_t frames = 0;  ///< mono samples once decoded
  size_t dataOffset = 0;
  size_t dataSize = 0;  ///< bytes of sample data at dataOffset
  int channels = 0;
  int bits = 0;
};

class WavReader {
 public:
  /// Parses the bytes of a WAV file: PCM (plain or extensible), 8 or 16 bits, 1 to 8 channels.
  /// Chunks it doesn't need are skipped. On a malformed or unsupported file returns false and
  /// says why in `error`; never reads outside `bytes`.
  static bool Read(std::string_view bytes, WavData& out, std::string& error);
  /// The same checks from the file's headers only (the sample data is not read), so a clip can
  /// be known, with its length, before anything plays it.
  static bool ReadInfo(const std::filesystem::path& path, WavInfo& out, std::string& error);
};

}  // namespace engine
