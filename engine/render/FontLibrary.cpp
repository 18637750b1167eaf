#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kMaxPixelSize = 512;
constexpr int kCheckPixelSize = 16;
}

FontLibrary::FontLibrary(FontSettings settings) : settings_(std::move(settings)) {
  ttfReady_ = TTF_Init() == 0;  // reference-counted by SDL_ttf
  if (!ttfReady_) {
    Log::Errorf("text disabled: cannot start the font engine: {}", TTF_GetError());
    failed_ = true;
  }
}

FontLibrary::~FontLibrary() {
  for (auto& [size, font] : bySize_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

bool FontLibrary::Check(const FontSettings& settings, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::string file = settings.path.empty() ? FindFontFile(settings.family) : settings.path;
  if (file.empty()) return fail("no font found for family \"" + settings.family + "\"");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("no such font file: " + file);
  if (TTF_Init() != 0) return fail(std::string("cannot start the font engine: ") + TTF_GetError());
  TTF_Font* font = TTF_OpenFont(file.c_str(), kCheckPixelSize);
  std::string why = font ? "" : file + " is not a font the engine can read (" + TTF_GetError() + ")";
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  return font ? true : fail(std::move(why));
}

TTF_Font* FontLibrary::At(int pixelSize) {
  if (failed_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  if (auto it = bySize_.find(pixelSize); it != bySize_.end()) return it->second;
  if (!resolved_) {
    resolved_ = true;
    file_ = settings_.path.empty() ? FindFontFile(settings_.family) : settings_.path;
    if (file_.empty()) {
      Log::Errorf("text disabled: no font found for family \"{}\"", settings_.family);
      failed_ = true;
      return nullptr;
    }
  }
  TTF_Font* font = TTF_OpenFont(file_.c_str(), pixelSize);
  if (!font) {
    Log::Errorf("text disabled: cannot open font {}: {}", file_, TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  bySize_.emplace(pixelSize, font);
  return font;
}

}  // namespace engine
