// The desktop's font lookup: fontconfig's best match for a family.
#include <fontconfig/fontconfig.h>

#include "engine/render/FontLibrary.h"

namespace engine {

std::string FontLibrary::FindFontFile(const std::string& family) {
  // A private configuration, destroyed after the lookup: the library's global one is never
  // released, which leak checkers report.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  std::string out;
  if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()))) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        out = reinterpret_cast<const char*>(file);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return out;
}

}  // namespace engine
