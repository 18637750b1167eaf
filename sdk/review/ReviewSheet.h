#pragma once
// ReviewSheet: what the local review service puts on the window — a canvas of its own above the
// game's panels, kept across scene loads, with the rating sheet ("reviewSheet"): a dim veil that
// takes every touch, a card along the bottom with the game's question, five stars to pick a
// rating, "submitBtn" and "notNowBtn". Either button ends the flow (the desktop has no store to
// send the rating to). It also drives the service's clock from the frame loop.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace sdk {

class LocalInAppReview;

class ReviewSheet : public engine::Behaviour {
  ENGINE_COMPONENT(ReviewSheet)

  static constexpr const char* kObjectName = "ReviewCanvas";
  /// Above the game's panels, below the ad screen.
  static constexpr int kSortingOrder = 900;
  static constexpr int kStarCount = 5;

  /// Builds the canvas for `service`, kept across scene loads, with the sheet down.
  static ReviewSheet* Create(LocalInAppReview* service);

  engine::Ref<engine::GameObject> sheet;
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Ref<engine::Button> submitBtn;
  engine::Ref<engine::Button> notNowBtn;

  /// Puts the sheet up with no star picked.
  void Open();
  void Close();
  /// Lights the first `count` stars.
  void PickStars(int count);
  int pickedStars() const { return picked_; }

  /// The service goes before its sheet: it lets go of it here.
  void Detach() { service_ = nullptr; }

  void Update() override;

 private:
  void SetShown(bool shown);

  LocalInAppReview* service_ = nullptr;
  int picked_ = 0;
};

}  // namespace sdk
