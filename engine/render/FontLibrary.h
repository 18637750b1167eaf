#pragma once
// FontLibrary: the text font of an SDL back end, opened once per pixel size. The file comes from
// the settings' path or, without one, from fontconfig's best match for the family
// (the packed font of the family in the browser). A font that
// cannot be opened is logged once and text is then skipped, never a crash.

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontSettings {
  std::string family = "DejaVu Sans";
  std::string path;  ///< a .ttf file; overrides the family lookup when set
};

class FontLibrary {
 public:
  explicit FontLibrary(FontSettings settings = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// The font at `pixelSize` (em height in pixels, at least 1), or nullptr without a font.
  TTF_Font* At(int pixelSize);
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
  FontSettings settings_;
  std::string file_;
  bool resolved_ = false;
  bool failed_ = false;
  bool ttfReady_ = false;
  std::map<int, TTF_Font*> bySize_;
};

}  // namespace engine
