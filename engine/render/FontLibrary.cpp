/*
 * Hands out open SDL_ttf fonts by face and pixel size, from one map per face. At clamps the size
 * and picks the face; Open answers from the map or opens the file that FileOf resolves on first
 * use. A failure marks the whole face, so later requests for it return at once. The library owns
 * the fonts: callers must not close them, and a later request may.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
constexpr int kMaxPixelSize = 512;
constexpr int kCheckPixelSize = 16;
}

FontLibrary::FontLibrary(FontSettings settings) : settings_(std::move(settings)) {
  ttfReady_ = TTF_Init() == 0;  // reference-counted by SDL_ttf
  if (!ttfReady_) {
    Log::Errorf("text disabled: cannot start the font engine: {}", TTF_GetError());
    // With both faces failed, Open returns null before it reaches SDL_ttf.
    body_.failed = display_.failed = true;
  }
}

FontLibrary::~FontLibrary() {
  for (Face* face : {&body_, &display_})
    for (auto& [size, open] : face->bySize) TTF_CloseFont(open.font);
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
  // Built before the close and the quit, while the error text still tells of this open.
  std::string why = font ? "" : file + " is not a font the engine can read (" + TTF_GetError() + ")";
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  return font ? true : fail(std::move(why));
}

const std::string& FontLibrary::FileOf(TextFace face) {
  Face& f = face == TextFace::Display ? display_ : body_;
  if (f.resolved) return f.file;
  // Set before the lookup, so a missing file is searched for and logged once.
  f.resolved = true;
  if (face == TextFace::Display) {
    f.file = Resources::Resolve(settings_.displayFont).string();
    if (f.file.empty()) Log::Warningf("display font {} not found: titles use the body font", settings_.displayFont);
  } else {
    f.file = settings_.path.empty() ? FindFontFile(settings_.family) : settings_.path;
    if (f.file.empty()) Log::Errorf("text disabled: no font found for family \"{}\"", settings_.family);
  }
  if (f.file.empty()) f.failed = true;
  return f.file;
}

TTF_Font* FontLibrary::Open(TextFace face, int pixelSize) {
  Face& f = face == TextFace::Display ? display_ : body_;
  if (f.failed) return nullptr;
  // Counts requests rather than time; the lowest lastAsked marks the size unused longest.
  ++asked_;
  if (auto it = f.bySize.find(pixelSize); it != f.bySize.end()) {
    it->second.lastAsked = asked_;
    return it->second.font;
  }
  const std::string& file = FileOf(face);
  // FileOf may have just set this.
  if (f.failed) return nullptr;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    if (face == TextFace::Display)
      Log::Warningf("cannot open the display font {}: {}; titles use the body font", file, TTF_GetError());
    else
      Log::Errorf("text disabled: cannot open font {}: {}", file, TTF_GetError());
    f.failed = true;
    return nullptr;
  }
  // Evicts only once the new font is open, so a failed open costs no cached size. With 12 sizes
  // held, a 13th closes the one asked for longest ago.
  if (f.bySize.size() >= static_cast<size_t>(kMaxOpenSizes)) {
    auto oldest = std::min_element(f.bySize.begin(), f.bySize.end(), [](const auto& a, const auto& b) {
      return a.second.lastAsked < b.second.lastAsked;
    });
    TTF_CloseFont(oldest->second.font);
    f.bySize.erase(oldest);
  }
  f.bySize.emplace(pixelSize, Face::Open{font, asked_});
  return font;
}

TTF_Font* FontLibrary::At(int pixelSize, TextFace face) {
  // 0 becomes 1 and 600 becomes 512, so all oversized requests share one map entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  if (face == TextFace::Display)
    if (TTF_Font* font = Open(TextFace::Display, pixelSize)) return font;
  return Open(TextFace::Body, pixelSize);
}

}  // namespace engine
