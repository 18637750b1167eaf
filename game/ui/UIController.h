#pragma once
// UIController: the interface controller. It runs the interface's start-up, the badges of the
// home screen that the data manager asks for, the gold effect and the rating request. Every panel
// is handed the panels it opens by the scene's builder; the controller keeps only those it opens
// itself.
//
// It follows the attempt through the gameplay controller's events (started, tutorial pause,
// won, lost) and opens the panels of each moment; the gameplay never calls a panel.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/gameplay/GameplayController.h"
#include "game/data/InterfaceHooks.h"
#include "game/data/SaveDataItem.h"
#include "game/data/Singleton.h"
#include "game/ui/InterfaceServices.h"

namespace engine {
class CanvasScaler;
class InputField;
class Button;
class Text;
class Transform;
class GameObject;
}  // namespace engine

namespace game {

class BasePanel;
class HomeScreenPanel;
class WinPanel;
class TutPanel;
class FailPopup;
class UnlockItemPopup;
class StartUnlockDailyPopup;
class FailEndlessPopup;
class HiddenObject;

class UIController : public Singleton<UIController>, public InterfaceHooks {
  ENGINE_COMPONENT(UIController)

  /// The start icon shows for this long when a level starts.
  static constexpr float kStartIconSeconds = 0.5f;

  /// What the controller runs itself, handed over by the canvas builder before it wakes: the
  /// panels of the attempt's moments, the home screen whose badges it sets, the unlock popups
  /// the data manager and the reward panels open, the developer level setter and the coin.
  struct Parts {
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<HomeScreenPanel> homeScreenPanel;
    engine::Ref<TutPanel> tutPanel;
    engine::Ref<WinPanel> winPanel;
    engine::Ref<FailPopup> failPopup;
    engine::Ref<FailEndlessPopup> failEndlessPopup;
    engine::Ref<UnlockItemPopup> unlockItemPopup;
    engine::Ref<StartUnlockDailyPopup> startUnlockDailyPopup;
    engine::Ref<engine::InputField> levelInput;
    engine::Ref<engine::Button> setLvBtn;
    engine::Ref<engine::GameObject> goldPrefab;
    engine::Ref<engine::GameObject> startIcon;
  };

  /// The screen covers: the road places and triggers the one of the current mode.
  engine::Ref<HiddenObject> normalHiddenObject;
  engine::Ref<HiddenObject> hlwHiddenObject;

  /// Hands the controller its services and its parts; the canvas builder calls it once, before
  /// the controller wakes.
  void Assemble(const InterfaceServices& services, Parts parts);

  /// The screen cover of the current mode (Halloween or normal); null while none is built.
  HiddenObject* hiddenObject() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // What the data manager asks of the interface.
  void SetNotifiCollectionBtn() override;
  void SetNotifiDailyBtn() override;
  void ShowStartUnlockDailyPopup(const ItemData& item) override;

  /// Opens the item-unlock popup on `item`; the popup's object stays active until it has
  /// closed, so callers that reveal several items wait on it.
  engine::GameObject* ShowUnlockItemPopup(const ItemData& item);
  /// The badges of the home screen's missions and Halloween event buttons, as the event panels
  /// set them when they close.
  void SetNotifiEventBtn(bool isNotifi);
  void SetNotifiHlwEventBtn(bool isNotifi);

  // The attempt's moments, as the gameplay controller tells them.
  /// A level started: the start icon shows and hides again.
  void OnAttemptStarted();
  /// The tutorial holds the game (the hint shows) or lets it go.
  void OnTutorialPause(bool paused);
  /// The camera has closed in on the winner: the win panel opens.
  void OnAttemptWon();
  /// A second after "found": the fail popup of the mode opens (the endless one in an endless run).
  void OnAttemptLost();

  /// The developer level setter: a whole number of 0 or more in `levelInput` becomes the current
  /// level and the gameplay scene loads again; any other text changes nothing.
  void OnBtnSetLvClicked();

  /// The panel on the controller's child object of this name (`winPanel`, `storePanel` ...),
  /// or null; for tools and tests.
  BasePanel* FindPanel(std::string_view objectName) const;
  /// The panel of that object name when it is a Panel, else null.
  template <class Panel>
  Panel* FindPanelOf(std::string_view objectName) const {
    return dynamic_cast<Panel*>(FindPanel(objectName));
  }
  /// The object names of every panel under the controller, in draw order.
  std::vector<std::string> PanelNames() const;

  /// The canvas scaler's match for a screen: 1 (keep the height) when it is wider than 9:16,
  /// else 0 (keep the width).
  static float CanvasMatchFor(int screenWidth, int screenHeight);
  /// The collection badge rule: some saved item is unlocked but unclaimed, or claimed but never
  /// worn. The collection's tab badges use the same rule.
  static bool CollectionHasNews(const std::vector<SaveDataItem>& collections);

  // The gold effect every reward plays. The rules have paid before it starts: the effect only
  // shows the payment, so a game closed during it keeps the gold.

  /// Shows a payment already made: `counter` shows `shownFrom` (the balance before it) until the
  /// first of `count` coins from `from` lands, then counts up to the balance; then `done`.
  /// Without a start, a counter or coins to fly, the count starts at once.
  void ShowGoldPaid(engine::Transform* from, engine::Text* counter, int32_t shownFrom, float duration, int count,
                    std::function<void()> done);

  /// Bursts `count` pooled coins out of `startPos` (a scatter of up to 50 canvas units, 0.5 s),
  /// then flies each to where `des` is at that moment in `duration` ± 0.5 s. Every landing
  /// vibrates 50 ms and gives the coin back to the pool; `callback` runs once, when the first
  /// coin spawned lands. With `count` 0 nothing flies and `callback` never runs.
  void SpawnGold(engine::Transform* startPos, engine::Transform* des, float duration, int count,
                 std::function<void()> callback);
  /// Counts `txtGold` from the gold before the last change to the current gold, in about half a
  /// second whatever the amount, one step per frame starting now; then shows the gold exactly
  /// and runs `callback`. Equal amounts finish at once.
  void PlayChangeGoldEffect(engine::Text* txtGold, std::function<void()> callback);
  /// The same count from `from` to the current gold.
  void PlayChangeGoldEffect(engine::Text* txtGold, int32_t from, std::function<void()> callback);

  // The rating request, made at the end of every showing of the home screen.

  /// Logs "ShowRate"; unless a review flow has completed (hasRated), starts one (ShowRateAndroid)
  /// at a rating level.
  void ShowRate();
  /// The rating levels (zero-based): 2 and 5, then every multiple of 10.
  static bool IsRateLevel(int32_t level);
  /// The review flow: requests a flow from the in-app review service, launches it with the
  /// result's token, and a launch that completes sets hasRated. A failed step is logged as an
  /// error ("Error request flow operation", "Error launch flow operation") and ends the flow.
  engine::Routine ShowRateAndroid();

 private:
  void FollowAttempt();
  const InterfaceServices& services() const { return *services_; }

  // Set once by Assemble, before the wake.
  std::optional<InterfaceServices> services_;
  Parts parts_;
  std::vector<engine::Subscription> attemptEvents_;
};

}  // namespace game
