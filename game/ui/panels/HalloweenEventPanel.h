#pragma once
// HalloweenEventPanel: the Halloween track, one row per step of its table in table order (the
// last is the complete-all step), the Halloween pack of three items beside it, and the watcher
// dressed for Halloween. The rows are made at the first opening and refilled by every later one.

#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/ui/BasePanel.h"
#include "game/ui/panels/HalloweenEventUI.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class TopbarPanel;

class HalloweenEventPanel : public BasePanel {
  ENGINE_COMPONENT(HalloweenEventPanel)

  explicit HalloweenEventPanel(const InterfaceServices& services) : services_(services) {}

  /// The top bar its rows' gold flies to.
  engine::Ref<TopbarPanel> topbarPanel;

  /// The watcher's costume: a skin of this name made of the two parts.
  static constexpr const char* kCustomSkin = "custom_skin";
  static constexpr const char* kFigureSkins[] = {"acc_23", "boss_34"};
  static constexpr const char* kFigureAnimation = "main";
  /// The pack's animation states: at rest, and the shake that draws the eye to it.
  static constexpr const char* kPackIdle = "idle";
  static constexpr const char* kPackShake = "Shake";

  engine::Ref<HalloweenEventUI> eventPrefab;
  engine::Ref<engine::Transform> eventTranform;
  engine::Ref<engine::Button> closeBtn;
  /// The watcher shown in the panel.
  engine::Ref<engine::SkeletonGraphic> skeDog;
  /// Claims the pack.
  engine::Ref<engine::Button> hlwPackBtn;
  /// The pack's picture, animated; "Shake" draws the eye to it.
  engine::Ref<engine::SkeletonGraphic> hlwPackAnim;
  /// Shown once the pack has been claimed.
  engine::Ref<engine::GameObject> hlwPackCheck;
  /// One row per step, in table order.
  std::vector<engine::Ref<HalloweenEventUI>> events;
  /// The last row of `events`: the complete-all step.
  engine::Ref<HalloweenEventUI> CompleteAllEvent;

  void Awake() override;
  /// Opens the panel, makes or refills the rows and shows whether the pack is claimed.
  void Show() override;
  /// Closes the panel and sets the badge of the home screen's Halloween event button.
  void Hide() override;

  void ShakeHlwPack();
  /// The pack: its three items, the pack counter, then the reveal of each item in turn and the
  /// panel shown again. Paid once: a claimed pack grants nothing more.
  void OnClaimHlwPack();

  /// Some row, the complete-all row included, is done and not claimed.
  bool HasClaimableStep() const;

 private:
  bool PackClaimed() const;
  void DressFigure();
  InterfaceServices services_;
};

}  // namespace game
