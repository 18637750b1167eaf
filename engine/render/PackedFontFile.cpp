// The browser's font lookup: the page has no font service, so the fonts travel in the packed
// content, one file per family named after it without spaces ("DejaVu Sans": DejaVuSans.ttf).
#include <algorithm>
#include <filesystem>

#include "engine/render/FontLibrary.h"

namespace engine {

std::string FontLibrary::FindFontFile(const std::string& family) {
  std::string name = family;
  std::erase(name, ' ');
  const std::filesystem::path file = std::filesystem::path(kPackedFontFolder) / (name + ".ttf");
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? file.string() : std::string();
}

}  // namespace engine
