/*
 * Keeps the top bar's gold, endless score, level numbers and distance bar current. Gold, score and
 * the Halloween mode arrive through subscriptions taken in Start, while the distance is polled
 * each frame in Update. The mode handler stores the length of the level in curLevelTime, and
 * Update divides by it, so the bar moves only after a level has been found.
 */
#include "game/ui/panels/TopbarPanel.h"

#include <algorithm>
#include <string>

#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/platform/SoundController.h"

namespace game {
namespace {

void SetNumber(const engine::Ref<engine::Text>& label, int32_t value) {
  if (label) label->text = std::to_string(value);
}

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// The three subscriptions are not copied; a copy takes its own when its Start runs.
TopbarPanel::TopbarPanel(const TopbarPanel& o)
    : BasePanel(o),
      goldBtn(o.goldBtn),
      goldTxt(o.goldTxt),
      curLevelTxt(o.curLevelTxt),
      nextLevelTxt(o.nextLevelTxt),
      playerScoreTxt(o.playerScoreTxt),
      progessbarDistance(o.progessbarDistance),
      iconProgessTrf(o.iconProgessTrf),
      distanceOb(o.distanceOb),
      curLevelTime(o.curLevelTime),
      services_(o.services_) {}

void TopbarPanel::Awake() {
  goldBtn->onClick.AddListener([this] { services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP); });
}

void TopbarPanel::Start() {
  // Each handler is also called once directly, since a subscription reports only later changes and
  // the labels would otherwise lack their first values.
  OnGoldChange();
  goldChange_ = services_.data.SubscribeGoldChange([this] { OnGoldChange(); });
  scoreChange_ = services_.attempt.OnScoreChange.Subscribe([this] { OnScoreChange(); });
  modeChange_ = services_.halloween.onModeChange.Subscribe([this] { OnTurnHalloweenMode(); });
  OnScoreChange();
  OnTurnHalloweenMode();
}

void TopbarPanel::Update() {
  const GameplayController& gc = services_.attempt;
  // The last test also guards the division below: the length is 0 when no level was found.
  if (!gc.IsPlaying() || !gc.Player() || curLevelTime <= 0) return;
  // Despite its name, curLevelTime holds a distance: 30 travelled of 120 fills 0.25 of the bar.
  const float fill = gc.Player()->DistanceTraveled() / curLevelTime;
  // Past the finish the bar stays where it last was.
  if (fill > 1) return;
  ShowProgress(fill);
}

void TopbarPanel::ShowProgress(float fill) {
  if (!progessbarDistance) return;
  progessbarDistance->fillAmount = fill;
  if (!iconProgessTrf) return;
  auto* bar = static_cast<engine::RectTransform*>(progessbarDistance->transform());
  // The marker keeps the inset free at both ends. With a width of 500 and an inset of 20, say,
  // travel is 460, and a fill of 0.5 puts it at 250, the middle.
  const float travel = bar->rect().width - 2 * kMarkerInset;
  iconProgessTrf->anchoredPosition = {fill * travel + kMarkerInset, 0};
}

void TopbarPanel::OnGoldChange() {
  SetNumber(goldTxt, services_.data.Gold());
}

void TopbarPanel::OnScoreChange() {
  if (!playerScoreTxt) return;
  playerScoreTxt->text = "x " + std::to_string(services_.attempt.EndlessScore());
}

void TopbarPanel::OnTurnHalloweenMode() {
  const DataManager& dm = services_.data;
  const bool halloween = HalloweenController::IsOn();
  const int32_t index = halloween ? dm.Record().hlwLevel : dm.CurLevel();
  // Past the end of the normal table the replayed level's distance is measured, while the labels
  // keep counting.
  const Level* level =
      halloween ? dm.Content().GetHalloweenLevel(index) : dm.Content().GetLevel(dm.Rules().NormalLevelIndex());
  curLevelTime = level ? level->totalDistance : 0;
  // The index counts from zero: index 4 shows levels 5 and 6. In Halloween mode the next number
  // stops at the last level's.
  SetNumber(curLevelTxt, index + 1);
  SetNumber(nextLevelTxt, halloween ? std::min(index + 2, kLastHalloweenLevelNumber) : index + 2);
}

// The score belongs to Endless and the distance bar to Normal; a mode that is neither hides both.
void TopbarPanel::ActiveUIMode(GameplayMode mode) {
  if (playerScoreTxt) SetShown(playerScoreTxt->gameObject(), mode == GameplayMode::Endless);
  SetShown(distanceOb.Get(), mode == GameplayMode::Normal);
}

}  // namespace game
