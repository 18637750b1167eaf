#pragma once
// Reads PCM WAV data into 16-bit mono samples, the form every audio clip is kept in.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WavData {
  int frequency = 0;             ///< samples per second
  std::vector<int16_t> samples;  ///< mono; several channels are mixed down
};

class WavReader {
 public:
  /// Parses the bytes of a WAV file: PCM (plain or extensible), 8 or 16 bits, 1 to 8 channels.
  /// Chunks it doesn't need are skipped. On a malformed or unsupported file returns false and
  /// says why in `error`; never reads outside `bytes`.
  static bool Read(std::string_view bytes, WavData& out, std::string& error);
};

}  // namespace engine
