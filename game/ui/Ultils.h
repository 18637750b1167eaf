#pragma once
// Ultils: the static helpers every panel shares — the button pop-in and pop-out, the ready pulse
// of a button, clock-field formatting, the store link, and the page fetch and shuffle that the
// platform code below the interface keeps in PlatformUtils. No state.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/platform/PlatformUtils.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class Ultils {
 public:
  Ultils() = delete;

  /// Pop-in: activates `btn`, grows it from 0 to 1.2 over 0.2 s, then settles to 1 over 0.1 s,
  /// both on unscaled time (runs while the game is paused).
  static void ShowBtn(engine::Transform* btn);
  /// Pop-out: from 1 to 1.2 over 0.2 s, then to 0 over 0.1 s (unscaled); then `callBack` (when
  /// given) and the object is deactivated. The object stays active for the whole 0.3 s.
  static void HideBtn(engine::Transform* btn, std::function<void()> callBack);
  /// Ready pulse: an interactable button starts pulsing (scale 0.9 over 1 s, yoyo, forever, on
  /// scaled time); each call on an interactable button adds a pulse, so call it on a change of
  /// state only. A non-interactable one has every tween of its transform killed and scale 1.
  static void ReadyBtn(engine::Button* btn);
  /// Two-digit clock field: values above 9 in plain decimal, any other as "0" + value.
  static std::string FormatNumberTime(int value);
  /// The game's page on the store: "market://details?id=" + the application's identifier.
  static std::string GetUrlGameOnStore();

  /// Shuffles `list` in place (Fisher-Yates from the end).
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    PlatformUtils::Shuffle(list);
  }
  /// Fetches the page at `link`; `done` gets its text, or the empty text when it cannot be had.
  /// Dropping the returned handle cancels the fetch.
  static std::shared_ptr<engine::WebRequest> GetHtml(const std::string& link,
                                                     std::function<void(const std::string&)> done) {
    return PlatformUtils::GetHtml(link, std::move(done));
  }
};

}  // namespace game
