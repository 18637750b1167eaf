/*
 * Checks WAV files and reads them either whole, into 16-bit mono samples, or only as far as their
 * headers. Both entry points run the same chunk walk, Walk, and differ in the `fetch` they hand
 * it: Read cuts views from bytes in memory, ReadInfo reads from the file. Walk accepts a file only
 * when its format and data agree, which is what lets Read index the samples without further
 * checks.
 */
#include "engine/audio/WavReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kChunkHeader = 8;
constexpr size_t kRiffHeader = 12;
constexpr size_t kFmtMinSize = 16;
constexpr size_t kExtensibleFmtSize = 40;
constexpr size_t kSubFormatOffset = 24;  // the sub-format GUID starts with the format code
constexpr int kMaxChannels = 8;
constexpr uint32_t kMaxFrequency = 384000;
constexpr int kUnsigned8Bias = 128;
constexpr int k8To16Shift = 8;

// Reads a little-endian number of up to 4 bytes; the caller makes sure they exist. The bytes 44 AC
// 00 00 (hex) give 0xAC44, which is 44100. The uint8_t cast keeps bytes above 127 from being
// sign-extended into the higher bits.
uint32_t Le(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
  return v;
}

struct Format {
  uint16_t code = 0;
  int channels = 0;
  uint32_t frequency = 0;
  int bits = 0;
};

bool ReadFormat(std::string_view chunk, Format& f, std::string& error) {
  if (chunk.size() < kFmtMinSize) {
    error = "the format chunk is too short";
    return false;
  }
  f.code = uint16_t(Le(chunk, 0, 2));
  f.channels = int(Le(chunk, 2, 2));
  f.frequency = Le(chunk, 4, 4);
  f.bits = int(Le(chunk, 14, 2));
  // An extensible header keeps its real format code in the sub-format. If the chunk is too short
  // to hold one, the code stays 0xFFFE and the PCM test below refuses it.
  if (f.code == kFormatExtensible && chunk.size() >= kExtensibleFmtSize)
    f.code = uint16_t(Le(chunk, kSubFormatOffset, 2));
  if (f.code != kFormatPcm) {
    error = "only PCM WAV files are supported (format " + std::to_string(f.code) + ")";
    return false;
  }
  if (f.bits != 8 && f.bits != 16) {
    error = "only 8- and 16-bit samples are supported (" + std::to_string(f.bits) + " bits)";
    return false;
  }
  if (f.channels < 1 || f.channels > kMaxChannels) {
    error = "unsupported channel count " + std::to_string(f.channels);
    return false;
  }
  if (f.frequency == 0 || f.frequency > kMaxFrequency) {
    error = "unsupported sample rate " + std::to_string(f.frequency);
    return false;
  }
  return true;
}

int Sample(std::string_view data, size_t at, int bits) {
  // 8-bit samples are unsigned around 128: byte 128 becomes 0, byte 0 becomes -32768 and byte 255
  // becomes 32512.
  if (bits == 8) return (int(uint8_t(data[at])) - kUnsigned8Bias) << k8To16Shift;
  return int(int16_t(uint16_t(Le(data, at, 2))));
}

/// Walks the chunks of a file of `total` bytes; `fetch(at, n)` gives n bytes at offset `at` (only
/// the RIFF header, the chunk headers and the format chunk are fetched).
template <class Fetch>
bool Walk(size_t total, Fetch fetch, WavInfo& out, std::string& error) {
  const std::string_view riff = fetch(0, kRiffHeader);
  // The length test must come first, because substr(8, 4) throws on a view shorter than 8 bytes.
  if (total < kRiffHeader || riff.substr(0, 4) != "RIFF" || riff.substr(8, 4) != "WAVE") {
    error = "not a WAV file";
    return false;
  }
  Format format;
  bool haveFormat = false, haveData = false;
  size_t at = kRiffHeader;
  while (at + kChunkHeader <= total) {
    const std::string_view header = fetch(at, kChunkHeader);
    // Copied because `header` may point into a buffer that the next fetch overwrites, as it does
    // in ReadInfo.
    const std::string id(header.substr(0, 4));
    const uint32_t size = Le(header, 4, 4);
    at += kChunkHeader;
    // The loop condition guarantees at <= total here, so the subtraction cannot wrap, whereas at +
    // size could where size_t has 32 bits.
    if (size > total - at) {
      error = "the \"" + id + "\" chunk runs past the end of the file";
      return false;
    }
    if (id == "fmt ") {
      if (!ReadFormat(fetch(at, std::min<size_t>(size, kExtensibleFmtSize)), format, error)) return false;
      haveFormat = true;
    } else if (id == "data") {
      // Only the position is noted, so the data chunk may come before the format chunk. `out` can
      // therefore be partly filled even when the walk ends in false.
      out.dataOffset = at;
      out.dataSize = size;
      haveData = true;
    }
    // A 5-byte chunk advances by 6. If the last chunk lacks its padding byte, `at` lands one past
    // the end and the loop simply stops.
    at += size + (size & 1);  // chunks are padded to an even size
  }
  if (!haveFormat) {
    error = "no format chunk";
    return false;
  }
  if (!haveData) {
    error = "no data chunk";
    return false;
  }
  // Cannot be 0, as ReadFormat lets through only 1 to 8 channels of 8 or 16 bits. With 16-bit
  // stereo a frame is 4 bytes: 12 bytes of data are 3 frames, 10 bytes are refused.
  const size_t frameBytes = size_t(format.channels) * size_t(format.bits / 8);
  if (out.dataSize == 0 || out.dataSize % frameBytes != 0) {
    error = out.dataSize == 0 ? "no samples" : "the data is not a whole number of sample frames";
    return false;
  }
  out.frequency = int(format.frequency);
  out.frames = out.dataSize / frameBytes;
  out.channels = format.channels;
  out.bits = format.bits;
  return true;
}

}  // namespace

bool WavReader::Read(std::string_view bytes, WavData& out, std::string& error) {
  WavInfo info;
  // The range check is needed because substr throws when its start lies past the end.
  auto fetch = [bytes](size_t at, size_t n) { return at < bytes.size() ? bytes.substr(at, n) : std::string_view(); };
  if (!Walk(bytes.size(), fetch, info, error)) return false;
  const std::string_view data = bytes.substr(info.dataOffset, info.dataSize);
  const size_t sampleBytes = size_t(info.bits / 8);
  const size_t frameBytes = size_t(info.channels) * sampleBytes;
  out.frequency = info.frequency;
  out.samples.resize(info.frames);
  for (size_t i = 0; i < info.frames; ++i) {
    int sum = 0;
    for (int c = 0; c < info.channels; ++c) sum += Sample(data, i * frameBytes + size_t(c) * sampleBytes, info.bits);
    // Channels are mixed down by averaging, which stays within 16 bits; the division rounds toward
    // zero, so 1000 and -501 give 249.
    out.samples[i] = int16_t(sum / info.channels);
  }
  return true;
}

bool WavReader::ReadInfo(const std::filesystem::path& path, WavInfo& out, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    error = "cannot open " + path.string();
    return false;
  }
  // The headers sit at the front of the file: one read takes them all, and a chunk that lies
  // further in (after a long metadata chunk) is read where it is.
  constexpr size_t kHeadBytes = 4096;
  std::string head(kHeadBytes, '\0');
  // pread gives -1 on failure, taken as 0 bytes here; a shorter file leaves `head` at its real
  // length, so fetch never serves the zero filling.
  head.resize(static_cast<size_t>(std::max<ssize_t>(::pread(fd, head.data(), kHeadBytes, 0), 0)));
  std::string buffer;
  auto fetch = [&](size_t at, size_t n) {
    if (at + n <= head.size()) return std::string_view(head).substr(at, n);
    // The view returned from here lasts only until the next fetch that misses `head`, since they
    // share one buffer.
    buffer.assign(n, '\0');
    buffer.resize(static_cast<size_t>(std::max<ssize_t>(::pread(fd, buffer.data(), n, static_cast<off_t>(at)), 0)));
    return std::string_view(buffer);
  };
  const bool read = Walk(static_cast<size_t>(st.st_size), fetch, out, error);
  ::close(fd);
  return read;
}

}  // namespace engine
