#pragma once
// Writing a picture as a PNG file, checked to the end: the encoder works in memory and the file
// write, its flush and its close are each checked, so a full disk or a device that refuses the
// bytes (/dev/full) is a failure, not a file that silently holds nothing.

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

/// Writes `picture` to `path`; false with the reason in `error` when the bytes did not all land.
bool WritePng(SDL_Surface* picture, const std::filesystem::path& path, std::string* error);

}  // namespace engine
