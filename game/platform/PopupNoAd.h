#pragma once
// PopupNoAd: the small notice that no ad is ready, shown when a rewarded ad is asked for and
// none is loaded. It is loaded on first use, survives scene loads, and fades in rising, waits
// and fades out by itself.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class PopupNoAd : public engine::Behaviour {
  ENGINE_COMPONENT(PopupNoAd)

  static constexpr const char* kResource = "Popups/NoAdCanvas";
  static constexpr const char* kNotice = "No ads available right now. Please try again later.";
  /// Drawn above every panel.
  static constexpr int kSortingOrder = 100;

  /// The notice's text.
  engine::Ref<engine::Text> txtNoAd;

  /// Loads the notice on first use, then plays it: from transparent white at local y 0, fades in
  /// over 0.5 s while rising to y 100, holds 1 s (unscaled) and fades out over 0.2 s.
  static void Show();
  /// The loaded notice, or null before the first Show.
  static PopupNoAd* instance() { return _instance.Get(); }

  void Awake() override;

 private:
  /// Builds the "Popups/NoAdCanvas" interface object: a canvas holding the notice's text.
  static PopupNoAd* Load();
  void Play();

  static inline engine::Ref<PopupNoAd> _instance;
};

}  // namespace game
