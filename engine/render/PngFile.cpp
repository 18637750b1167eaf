/*
 * Saves a surface as a PNG in two stages: Encode has SDL_image write into a byte vector through a
 * custom stream, then WritePng puts the bytes on disk with stdio. The file is opened only once
 * encoding has succeeded, so a failed encode leaves an existing file untouched.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<unsigned char>;

// An SDL stream that only appends what is written to a byte buffer.
size_t AppendToBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  // This is the vector Encode stored in the stream; it must outlive the stream.
  auto* bytes = static_cast<Bytes*>(stream->hidden.unknown.data1);
  const auto* first = static_cast<const unsigned char*>(data);
  bytes->insert(bytes->end(), first, first + size * count);
  return count;
}
Sint64 NoSize(SDL_RWops*) { return -1; }
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int FreeStream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

bool Encode(SDL_Surface* picture, Bytes& bytes, std::string* error) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) {
    *error = SDL_GetError();
    return false;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &bytes;
  stream->size = NoSize;
  stream->seek = NoSeek;
  stream->read = NoRead;
  stream->write = AppendToBytes;
  stream->close = FreeStream;
  // The 1 hands the stream over: SDL_image closes it, which runs FreeStream, so Encode doesn't
  // free it.
  if (IMG_SavePNG_RW(picture, stream, 1) != 0) {
    *error = IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace

bool WritePng(SDL_Surface* picture, const std::filesystem::path& path, std::string* error) {
  Bytes bytes;
  if (!Encode(picture, bytes, error)) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    *error = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  // Saved before fclose, which can overwrite errno; the file is closed even when the write failed.
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  *error = std::strerror(written ? errno : writeErrno);
  return false;
}

}  // namespace engine
