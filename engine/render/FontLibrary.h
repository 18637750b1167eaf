#pragma once
// FontLibrary: the text fonts of an SDL back end, each opened once per pixel size. The body font
// comes from the settings' path or, without one, from fontconfig's best match for the family (the
// packed font of the family in the browser); the display font of titles and numbers is a file of the content folder. A font that cannot be
// opened is logged once: display text then falls back to the body font, and without a body font
// text is skipped, never a crash. A text tweened in scale asks for a new size every frame: only the
// sizes of a face used last stay open.

#include <cstdint>
#include <map>
#include <string>

#include "engine/render/Renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontSettings {
  std::string family = "DejaVu Sans";
  std::string path;  ///< a .ttf file; overrides the family lookup when set
  /// The display font, a path in the content folder (.ttf or .woff2).
  std::string displayFont = "fonts/fredoka-latin-600-normal.woff2";
};

class FontLibrary {
 public:
  explicit FontLibrary(FontSettings settings = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// Sizes of one face kept open; asking for another closes the one asked for longest ago.
  static constexpr int kMaxOpenSizes = 12;

  /// The font of `face` at `pixelSize` (em height in pixels, at least 1): the body font where the
  /// display font is missing, nullptr without any font. It stays open until kMaxOpenSizes other
  /// sizes of its face have been asked for since.
  TTF_Font* At(int pixelSize, TextFace face = TextFace::Body);
  /// Sizes of `face` open now.
  int openSizes(TextFace face) const {
    return static_cast<int>((face == TextFace::Display ? display_ : body_).bySize.size());
  }
  /// The file fontconfig picks for `family` (in the browser: the packed font of that family);
  /// empty when there is none.
  static std::string FindFontFile(const std::string& family);
  /// Where the browser's packed fonts live.
  static constexpr const char* kPackedFontFolder = "/fonts";
  /// Opens the font `settings` name once: false, with a clear reason, when there is no such file
  /// or it is not a font the engine can draw with. A command given a font asks here first, so a
  /// bad one is refused instead of drawing pictures without text.
  static bool Check(const FontSettings& settings, std::string* error);

 private:
  struct Face {
    std::string file;
    bool resolved = false;
    bool failed = false;
    struct Open {
      TTF_Font* font;
      std::uint64_t lastAsked;
    };
    std::map<int, Open> bySize;
  };
  /// The face's file, found on first use; empty (and logged) when there is none.
  const std::string& FileOf(TextFace face);
  TTF_Font* Open(TextFace face, int pixelSize);

  FontSettings settings_;
  bool ttfReady_ = false;
  std::uint64_t asked_ = 0;
  Face body_;
  Face display_;
};

}  // namespace engine
