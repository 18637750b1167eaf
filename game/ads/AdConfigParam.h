#pragma once
// AdConfigParam: the pacing of full-screen ads, a remote value ("AdConfigParam").

#include <cstdint>

#include "game/data/JsonFields.h"

namespace game {

struct AdConfigParam {
  /// Seconds since the last full-screen ad before an interstitial may show.
  int32_t interGap = 25;
  /// Seconds since the last full-screen ad before an app-open ad may show.
  int32_t appOpenGap = 20;
};

inline void from_json(const Json& j, AdConfigParam& p) {
  ReadField(j, "interGap", p.interGap);
  ReadField(j, "appOpenGap", p.appOpenGap);
}

}  // namespace game
