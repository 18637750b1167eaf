/*
 * Builds the whole WAV image in memory, header first and samples after, then writes it to a
 * temporary file and renames that over the target. The sizes in the header come from the sample
 * count, so nothing has to be patched afterwards.
 */
#include "tools/audiosynth/WavWriter.h"

#include <fstream>
#include <system_error>

namespace tools {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint32_t kFmtChunkSize = 16;
constexpr uint32_t kHeaderAfterRiffSize = 36;  // "WAVE" + fmt chunk + data chunk header

/// WAV is little-endian whatever the machine is.
void Put(std::string& out, uint32_t value, int bytes) {
  // Lowest byte first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error) {
  const uint32_t blockAlign = kChannels * kBitsPerSample / 8;
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * blockAlign);
  std::string bytes;
  // The extra 8 bytes are the RIFF tag and its size field, which the RIFF size itself doesn't
  // count.
  bytes.reserve(kHeaderAfterRiffSize + 8 + dataSize);
  bytes += "RIFF";
  Put(bytes, kHeaderAfterRiffSize + dataSize, 4);
  bytes += "WAVEfmt ";
  Put(bytes, kFmtChunkSize, 4);
  Put(bytes, kFormatPcm, 2);
  Put(bytes, kChannels, 2);
  Put(bytes, static_cast<uint32_t>(sampleRate), 4);
  Put(bytes, static_cast<uint32_t>(sampleRate) * blockAlign, 4);
  Put(bytes, blockAlign, 2);
  Put(bytes, kBitsPerSample, 2);
  bytes += "data";
  Put(bytes, dataSize, 4);
  for (int16_t s : samples) Put(bytes, static_cast<uint16_t>(s), 2);

  std::filesystem::path temp = path;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing pushes buffered bytes out now, so a late write failure shows in the check below.
    out.flush();
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  // The stream's scope has ended, so the file is closed before it is renamed.
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot move " + temp.string() + " to " + path.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace tools
