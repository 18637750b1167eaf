#pragma once
// ChristmasEventPanel: the Christmas track (rows as in the Halloween panel), a free pack paid by
// a rewarded ad watched to the end, the Christmas pack, and the watcher dressed for Christmas.
// Each pack grants its items once and reveals them one after another.

#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/data/ItemData.h"
#include "game/ui/BasePanel.h"
#include "game/ui/panels/ChristmasEventUI.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class TopbarPanel;

class ChristmasEventPanel : public BasePanel {
  ENGINE_COMPONENT(ChristmasEventPanel)

  explicit ChristmasEventPanel(const InterfaceServices& services) : services_(services) {}

  /// The top bar its rows' gold flies to.
  engine::Ref<TopbarPanel> topbarPanel;

  static constexpr const char* kCustomSkin = "custom_skin";
  static constexpr const char* kFigureSkins[] = {"acc_52", "boss_68"};
  static constexpr const char* kFigureAnimation = "main";
  /// A pack's shake: its picture's position for this long, this far, this often.
  static constexpr float kShakeSeconds = 1;
  static constexpr float kShakeStrength = 10;
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeRandomness = 90;

  engine::Ref<ChristmasEventUI> eventPrefab;
  engine::Ref<engine::Transform> eventTranform;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::SkeletonGraphic> skeDog;
  engine::Ref<engine::Button> christmasPackBtn;
  /// The Christmas pack's picture, shaken by a pack step's go button.
  engine::Ref<engine::Transform> packAnim;
  engine::Ref<engine::GameObject> packheck;
  engine::Ref<engine::Button> christmasFreePackBtn;
  engine::Ref<engine::Transform> packFreeAnim;
  engine::Ref<engine::GameObject> packFreecheck;
  std::vector<engine::Ref<ChristmasEventUI>> events;
  /// The last row of `events`: the complete-all step.
  engine::Ref<ChristmasEventUI> CompleteAllEvent;
  /// The items of the last pack claim, in grant order, for the reveal.
  std::vector<ItemData> itemsHasClaim;
  /// A pack is shaking; one shake at a time for both.
  bool isShaking = false;

  void Awake() override;
  /// Opens the panel, makes or refills the rows and shows which packs are claimed.
  void Show() override;

  void ShakePack();
  void ShakFreewPack();
  /// The free pack: a rewarded ad; only one watched to the end grants the pack.
  void OnClaimChristmasPackFree();
  /// The Christmas pack: its items, its counter and flag, then the reveal.
  void OnClaimChristmasPack();

 private:
  void DressFigure();
  void Shake(engine::Transform* picture);
  void SetPacksInteractable(bool interactable);
  /// Reveals the items a pack claim granted, then shows the panel again; nothing for a pack
  /// claimed already.
  void Reveal(std::vector<ItemData> granted);
  engine::Routine RevealGranted();

  /// A free-pack ad is on screen; its answer comes once.
  bool waitingForAd_ = false;
  InterfaceServices services_;
};

}  // namespace game
