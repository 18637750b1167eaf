/*
 * The pieces nest: FmtBody and Samples16 make chunk bodies, Chunk adds id and size, and Riff wraps
 * the joined chunks. A test gets a faulty file by leaving out or altering one piece.
 */
#pragma once
// Builds WAV file bytes for tests, right or deliberately wrong.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

// Writes the low byte first: 44100 is 0xAC44 and becomes 44 AC. At most 4 bytes, the width of v.
inline void PutLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

inline std::string Chunk(const std::string& id, const std::string& body) {
  std::string c = id;
  PutLe(c, uint32_t(body.size()), 4);
  c += body;
  // The padding byte is not counted in the size: "odd" is stored with size 3 but takes 4 bytes.
  if (body.size() & 1) c.push_back('\0');
  return c;
}

inline std::string FmtBody(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::string f;
  PutLe(f, format, 2);
  PutLe(f, channels, 2);
  PutLe(f, rate, 4);
  PutLe(f, rate * channels * bits / 8, 4);
  PutLe(f, uint32_t(channels * bits / 8), 2);
  PutLe(f, bits, 2);
  return f;
}

inline std::string Samples16(const std::vector<int16_t>& s) {
  std::string d;
  for (int16_t v : s) PutLe(d, uint16_t(v), 2);
  return d;
}

inline std::string Riff(const std::string& chunks) {
  std::string r = "RIFF";
  // Counts "WAVE" and the chunks, but not the 8 bytes before them.
  PutLe(r, uint32_t(4 + chunks.size()), 4);
  return r + "WAVE" + chunks;
}

/// A well-formed 16-bit mono WAV.
inline std::string MonoWav(const std::vector<int16_t>& samples, uint32_t rate) {
  return Riff(Chunk("fmt ", FmtBody(1, 1, rate, 16)) + Chunk("data", Samples16(samples)));
}

}  // namespace engine::test
