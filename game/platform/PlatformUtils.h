#pragma once
// PlatformUtils: the two shared helpers of the platform code, the page fetch and the shuffle.
// They belong with Ultils (game/ui/Ultils.h) and forward from there as Ultils::GetHtml and
// Ultils::Shuffle; they live here because the connectivity check and the notifications, below
// the interface, use them.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
class WebRequest;
}  // namespace engine

namespace game {

class PlatformUtils {
 public:
  PlatformUtils() = delete;

  /// The lowest and highest HTTP status whose page counts as fetched (299 does not).
  static constexpr long kFirstPageStatus = 200;
  static constexpr long kLastPageStatus = 298;

  /// Fetches the page at `link`; `done` gets its text when the answer's status is 200 to 298,
  /// else (any other status, no answer, an address that cannot be requested) the empty text.
  /// `done` runs on the main thread, on a later frame, or at once for an address that cannot
  /// be requested. Dropping the returned handle cancels the fetch and `done` is not called.
  static std::shared_ptr<engine::WebRequest> GetHtml(const std::string& link,
                                                     std::function<void(const std::string&)> done);

  /// Shuffles `list` in place (Fisher-Yates from the end) with the game's seedable random.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      int k = engine::Random::Range(0, n);
      --n;
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
  }
};

}  // namespace game
