#pragma once
// TopbarPanel: the strip at the top of the interface. It shows the player's gold, the current and
// next level numbers either side of a bar of the distance run in the level (with a marker riding
// along it), and, in an endless run, the score in their place.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameEnums.h"
#include "game/data/PlayerData.h"
#include "game/ui/BasePanel.h"
#include "game/ui/InterfaceServices.h"

namespace game {


class TopbarPanel : public BasePanel {
  ENGINE_COMPONENT(TopbarPanel)

  /// The Halloween track's next-level label never reads more than this.
  static constexpr int kLastHalloweenLevelNumber = PlayerData::kLastHalloweenLevel + 1;
  /// The marker stays this far inside either end of the bar.
  static constexpr float kMarkerInset = 15;

  engine::Ref<engine::Button> goldBtn;
  /// The gold counter; the gold effects of most rewards count up here.
  engine::Ref<engine::Text> goldTxt;
  /// The current level, counted from 1.
  engine::Ref<engine::Text> curLevelTxt;
  engine::Ref<engine::Text> nextLevelTxt;
  /// The endless run's score, "x <score>".
  engine::Ref<engine::Text> playerScoreTxt;
  /// Filled horizontally by the share of the level's distance run.
  engine::Ref<engine::Image> progessbarDistance;
  /// Anchored at the bar's left end; rides along with the fill.
  engine::Ref<engine::RectTransform> iconProgessTrf;
  /// The level numbers and the bar, shown on normal levels only.
  engine::Ref<engine::GameObject> distanceOb;
  /// The current level's total distance, in the units of the cat's travelled distance.
  float curLevelTime = 0;

  explicit TopbarPanel(const InterfaceServices& services) : services_(services) {}
  /// A copy listens to nothing.
  TopbarPanel(const TopbarPanel& o);

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Writes the current gold into goldTxt.
  void OnGoldChange();
  /// Writes the endless score into playerScoreTxt as "x <score>".
  void OnScoreChange();
  /// The level labels and the level length of the track in force (normal or Halloween).
  void OnTurnHalloweenMode();
  /// The score shows exactly in Endless mode, the level numbers and bar exactly in Normal mode.
  void ActiveUIMode(GameplayMode mode);
  engine::Text* GetGoldTxt() const { return goldTxt.Get(); }

 private:
  /// The bar and the marker at a share `fill` (0 to 1) of the level.
  void ShowProgress(float fill);

  // The top bar hears the gold and the score for as long as it lives; the data manager outlives
  // the scene, so the listener goes with the bar.
  engine::Subscription goldChange_;
  engine::Subscription scoreChange_;
  engine::Subscription modeChange_;
  InterfaceServices services_;
};

}  // namespace game
