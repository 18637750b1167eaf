#pragma once
// HintBanner: the one line that tells a player what a new thing on the road does, the first
// time it comes into view at the screen's edge (and when the watcher is about to sweep for the first time). Which
// hints have shown is the record's; the banner asks the data layer for each hint, which marks
// it shown, and only displays it. Hints met together wait their turn.
//
// The line lies on the road below the cat, clear of the watcher's face, at every screen shape;
// it steps aside while the level's lesson shows.

#include <cstdint>
#include <deque>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class Enermy;

class HintBanner : public engine::Behaviour {
  ENGINE_COMPONENT(HintBanner)

  explicit HintBanner(const InterfaceServices& services) : services_(services) {}

  /// Each hint stays this long (unscaled seconds).
  static constexpr float kShowSeconds = 3.0f;
  /// The line's middle lies this far below the cat's feet (world units).
  static constexpr float kDepthBelowCat = 0.62f;

  /// The backing plate with the line on it; hidden between hints (and built hidden).
  engine::Ref<engine::RectTransform> plate;
  engine::Ref<engine::Text> line;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The hint showing now, or -1.
  int32_t showing() const { return showing_; }

 private:
  /// Queues the hint of `id` if the record says it has not shown yet.
  void Offer(int32_t id);
  void ShowNext();
  void Place();

  engine::Ref<Enermy> watcher_;
  int sweepListener_ = 0;
  size_t objectsSeen_ = 0;  ///< road objects of the attempt already looked at
  std::deque<int32_t> queue_;
  int32_t showing_ = -1;
  float shownFor_ = 0;
  InterfaceServices services_;
};

}  // namespace game
