/*
 * Exercises the small interface widgets one by one on a bare canvas, without loading the game:
 * toggle and badge buttons, tabs, the moving pattern, the safe area fit, the particle scale and
 * the base panel. Most fixtures build an object while it is inactive, add the component and its
 * references, and activate it last, so the widget wakes with everything in place. Tests then click
 * by path or step frames and read the public fields. Settings held in static members outlive a
 * test, so they have to be put back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiParticleSystem.h"
#include "game/ui/BasePanel.h"
#include "game/ui/NotifiBtn.h"
#include "game/ui/PatternMoving.h"
#include "game/ui/SafeArea.h"
#include "game/ui/TabBtn.h"
#include "game/ui/TabGroup.h"
#include "game/ui/ToggleBtn.h"
#include "game/ui/UIParticleController.h"
#include "tests/game/ui/UiSceneFixture.h"

namespace game::test {
namespace {

using engine::GameObject;

// --- ToggleBtn -------------------------------------------------------------------------------

class ToggleBtnTest : public UiSceneFixture {
 protected:
  void SetUp() override {
    GameObject* go = MakeImageObject("toggle");
    // Kept inactive until both lists are filled, so the toggle does not wake with nothing to
    // switch.
    go->SetActive(false);
    go->AddComponent<engine::Button>();
    toggle = go->AddComponent<ToggleBtn>();
    on = MakeRect("on", go->transform())->gameObject();
    off = MakeRect("off", go->transform())->gameObject();
    toggle->ons = {on};
    toggle->offs = {off};
    go->SetActive(true);
    // The handler is added after activation, so the list holds only what the test itself causes.
    toggle->onEnableChange.AddListener([this](bool enable) { told.push_back(enable); });
  }

  // Both objects are checked, so a display with both or neither visible counts as neither on nor
  // off.
  bool ShowsOn() const { return on->activeSelf() && !off->activeSelf(); }
  bool ShowsOff() const { return !on->activeSelf() && off->activeSelf(); }

  ToggleBtn* toggle = nullptr;
  GameObject* on = nullptr;
  GameObject* off = nullptr;
  std::vector<bool> told;
};

// The state can change in three ways that differ in effect: SetEnable updates the display without
// telling anyone, SetIsEnable tells the handlers without updating the display, and a click does
// both.
TEST_F(ToggleBtnTest, SetEnableShowsTheStateWithoutTellingTheHandlers) {
  toggle->SetEnable(false);
  EXPECT_FALSE(toggle->IsEnable());
  EXPECT_TRUE(ShowsOff());
  toggle->SetEnable(true);
  EXPECT_TRUE(ShowsOn());
  EXPECT_TRUE(told.empty());
}

TEST_F(ToggleBtnTest, AClickFlipsTellsOnceWithTheNewStateAndShowsIt) {
  toggle->SetEnable(true);
  Click("toggle");
  // The whole list is compared, so a handler called twice for one click fails even if the last
  // value is right.
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_FALSE(toggle->IsEnable());
  EXPECT_TRUE(ShowsOff());

  Click("toggle");
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  EXPECT_TRUE(ShowsOn());
}

TEST_F(ToggleBtnTest, WritingIsEnableTellsTheHandlersButLeavesTheDisplay) {
  toggle->SetEnable(true);
  toggle->SetIsEnable(false);
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_FALSE(toggle->IsEnable());
  EXPECT_TRUE(ShowsOn()) << "the on objects stay as they were";
}

TEST_F(ToggleBtnTest, ACopyStartsWithNoHandlerButClicksItsOwnButton) {
  ToggleBtn* copy = engine::Instantiate(toggle, canvas->transform());
  // Renamed so that the click path finds the copy and not the original, which sits under the same
  // canvas.
  copy->gameObject()->name = "copy";
  EXPECT_EQ(copy->onEnableChange.Count(), 0);
  Click("copy");
  EXPECT_TRUE(told.empty()) << "the original's handler is not called";
  // The copy turning off while the original stays on shows that its click reaches its own state
  // and not the one it was copied from.
  EXPECT_FALSE(copy->IsEnable());
  EXPECT_TRUE(toggle->IsEnable());
}

// --- NotifiBtn -------------------------------------------------------------------------------

class NotifiBtnTest : public UiSceneFixture {};

TEST_F(NotifiBtnTest, TheFirstChildIsTheBadgeHiddenUntilAnOwnerShowsIt) {
  GameObject* go = MakeImageObject("collectionBtn");
  go->SetActive(false);
  // The badge has to be created before the label, because the button takes its first child as the
  // badge.
  GameObject* badge = MakeRect("badge", go->transform())->gameObject();
  MakeRect("label", go->transform());
  auto* btn = go->AddComponent<NotifiBtn>();
  go->SetActive(true);

  ASSERT_EQ(btn->notifiIcon.Get(), badge);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_FALSE(btn->IsOnNotifiIcon());
  btn->SetNotifi(true);
  EXPECT_TRUE(btn->IsOnNotifiIcon());

  // The badge itself stays switched on here; only its parent is hidden, which separates being set
  // from being visible.
  canvas->gameObject()->SetActive(false);
  EXPECT_FALSE(btn->IsOnNotifiIcon()) << "a badge under a hidden parent is not on";
  canvas->gameObject()->SetActive(true);
  btn->SetNotifi(false);
  EXPECT_FALSE(btn->IsOnNotifiIcon());
}

TEST_F(NotifiBtnTest, StillClicksAsAButton) {
  GameObject* go = MakeImageObject("btn");
  auto* btn = go->AddComponent<NotifiBtn>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });
  Click("btn");
  EXPECT_EQ(clicks, 1);
  btn->SetNotifi(true);  // a button without a child has no badge to show
  EXPECT_FALSE(btn->IsOnNotifiIcon());
}

// --- TabGroup and TabBtn ---------------------------------------------------------------------

class TabTest : public UiSceneFixture {
 protected:
  // Keeps a tab button together with the page and the dot it controls, so the checks can look at
  // all three.
  struct Tab {
    TabBtn* btn;
    GameObject* target;
    GameObject* point;
  };

  void SetUp() override {
    GameObject* groupObject = MakeRect("tabs", nullptr, {}, {900, 200})->gameObject();
    // The group collects its tabs when it wakes, so it stays inactive until all of them, and the
    // hidden one, exist.
    groupObject->SetActive(false);
    for (int i = 0; i < 3; ++i) {
      // The tabs are 200 wide and centred at -300, 0 and 300, which leaves gaps of 100 between
      // them, so a click lands on one tab only.
      GameObject* go = MakeImageObject("tab" + std::to_string(i), groupObject->transform(), {-300.0f + 300 * i, 0});
      auto* btn = go->AddComponent<TabBtn>();
      btn->tabType = static_cast<ItemType>(i + 1);
      btn->tabIdleImg = idle;
      btn->tabActiveImg = active;
      GameObject* target = MakeRect("page" + std::to_string(i))->gameObject();
      GameObject* point = MakeRect("dot" + std::to_string(i))->gameObject();
      btn->tabTarget = {target->transform()};
      btn->tabPointTarget = {point->transform()};
      tabs.push_back({btn, target, point});
    }
    // A fourth tab that is itself switched off, to show that the group passes over inactive
    // children when it collects.
    GameObject* hiddenTab = MakeImageObject("hidden", groupObject->transform(), {0, 200});
    hiddenTab->AddComponent<TabBtn>();
    hiddenTab->SetActive(false);
    group = groupObject->AddComponent<TabGroup>();
    groupObject->SetActive(true);
    group->onTabClicked.AddListener([this](TabBtn* tab) {
      clicked.push_back(tab);
      // Notes whether the page was already active at the moment of the call, which is how the
      // tests check the order of steps within a click.
      targetsActiveWhenTold = tab->tabTarget[0]->gameObject()->activeSelf();
    });
  }

  bool Selected(const Tab& tab) const {
    return tab.btn->bg->sprite == active && tab.target->activeSelf() && tab.point->activeSelf();
  }
  // Not the opposite of Selected: a tab that is only partly switched, such as an idle sprite over
  // an open page, satisfies neither.
  bool Idle(const Tab& tab) const {
    return tab.btn->bg->sprite == idle && !tab.target->activeSelf() && !tab.point->activeSelf();
  }

  // Two blank sprites are enough, because they are compared by pointer and never by content.
  engine::SpritePtr idle = std::make_shared<engine::Sprite>();
  engine::SpritePtr active = std::make_shared<engine::Sprite>();
  TabGroup* group = nullptr;
  std::vector<Tab> tabs;
  std::vector<TabBtn*> clicked;
  bool targetsActiveWhenTold = false;
};

TEST_F(TabTest, TheGroupTakesItsActiveTabsInHierarchyOrderAndNoneIsSelected) {
  ASSERT_EQ(group->tabs.size(), 3u) << "the inactive tab is left out";
  for (size_t i = 0; i < tabs.size(); ++i) {
    EXPECT_EQ(group->tabs[i].Get(), tabs[i].btn);
    EXPECT_EQ(tabs[i].btn->tabGroup.Get(), group);
  }
  EXPECT_FALSE(group->tabSelected);
}

TEST_F(TabTest, AClickSelectsTheTabAndResetsTheOthers) {
  Click("tabs/tab1");
  EXPECT_EQ(group->tabSelected.Get(), tabs[1].btn);
  EXPECT_TRUE(Selected(tabs[1]));
  // Moving on from a tab that was really selected is what proves the reset, since its page and dot
  // were open until this click.
  Click("tabs/tab2");
  EXPECT_EQ(group->tabSelected.Get(), tabs[2].btn);
  EXPECT_TRUE(Selected(tabs[2]));
  EXPECT_TRUE(Idle(tabs[0]));
  EXPECT_TRUE(Idle(tabs[1]));
  EXPECT_EQ(clicked, (std::vector<TabBtn*>{tabs[1].btn, tabs[2].btn}));
  EXPECT_TRUE(targetsActiveWhenTold) << "the owner hears of the click after the tab's own steps";
}

// The order of steps matters here: the tab is among those being reset, so selecting before
// resetting would leave its own page closed.
TEST_F(TabTest, ClickingTheSelectedTabResetsItAndSelectsItAgain) {
  Click("tabs/tab0");
  Click("tabs/tab0");
  EXPECT_EQ(group->tabSelected.Get(), tabs[0].btn);
  EXPECT_TRUE(Selected(tabs[0])) << "its targets end active";
  EXPECT_EQ(clicked.size(), 2u);
}

// --- PatternMoving ---------------------------------------------------------------------------

class PatternMovingTest : public UiSceneFixture {};

TEST_F(PatternMovingTest, TheOffsetGrowsByAxisTimesTheFixedStepEachFrameWhateverTheFrameTime) {
  GameObject* go = MakeImageObject("pattern");
  auto* pattern = go->AddComponent<PatternMoving>();
  pattern->bg = go->GetComponent<engine::Image>();
  pattern->axis = {1, -0.5f};
  const float step = engine::Time::fixedDeltaTime;

  // Three frames of 1/60, 1/240 and 1/20 s would give uneven shifts if the frame time were used.
  // With a fixed step of 0.02 the offset is 3 * 0.02 = 0.06 across and -0.03 down.
  engine.Frame(kDt);
  engine.Frame(kDt / 4);
  engine.Frame(kDt * 3);
  const engine::Vec2 offset = pattern->bg->textureOffset;
  EXPECT_NEAR(offset.x, 3 * step, 1e-5f);
  EXPECT_NEAR(offset.y, -1.5f * step, 1e-5f);
}

// --- SafeArea --------------------------------------------------------------------------------

class SafeAreaTest : public UiSceneFixture {
 protected:
  void TearDown() override {
    // The banner hook is static and shared, so it goes back to no banner before another test reads
    // it.
    SafeArea::isBannerShown = [] { return false; };
  }

  SafeArea* MakePanel() {
    engine::RectTransform* rt = MakeRect("panel");
    // Horizontal anchors other than 0 and 1, so a fit that overwrote them with the full width
    // would be noticed.
    rt->anchorMin = {0.1f, 0};
    rt->anchorMax = {0.9f, 1};
    return rt->gameObject()->AddComponent<SafeArea>();
  }
};

TEST_F(SafeAreaTest, FitsTheVerticalAnchorsToTheSafeAreaAndLeavesTheHorizontalOnes) {
  // The screen is described before the panel is made, because the anchors are read without running
  // a frame.
  engine::Screen::SetSize(1080, 2400);
  engine::Screen::safeArea = {0, 60, 1080, 2220};
  SafeArea* area = MakePanel();
  auto* rt = area->panel.Get();
  ASSERT_EQ(rt, area->transform());
  // The safe area starts 60 above the bottom and is 2220 high, so its top is at 2280. On a screen
  // 2400 high that gives anchors of 0.025 and 0.95.
  EXPECT_FLOAT_EQ(rt->anchorMin.y, 60.0f / 2400);
  EXPECT_FLOAT_EQ(rt->anchorMax.y, 2280.0f / 2400);
  EXPECT_FLOAT_EQ(rt->anchorMin.x, 0.1f);
  EXPECT_FLOAT_EQ(rt->anchorMax.x, 0.9f);
}

TEST_F(SafeAreaTest, AShownBannerRaisesTheBottomEdgeByASixthOfTheWidth) {
  engine::Screen::SetSize(1080, 1920);
  SafeArea* area = MakePanel();
  auto* rt = area->panel.Get();
  EXPECT_FLOAT_EQ(rt->anchorMin.y, 0);

  SafeArea::isBannerShown = [] { return true; };
  Frames();
  // 1080 / 6 = 180. The height shrinks by the same 180 that the bottom rises, so the top edge
  // stays at 1920 and the upper anchor stays at 1.
  EXPECT_FLOAT_EQ(area->lastOffsetArea.y, 180);
  EXPECT_FLOAT_EQ(area->lastOffsetArea.height, -180);
  EXPECT_FLOAT_EQ(rt->anchorMin.y, 180.0f / 1920);
  EXPECT_FLOAT_EQ(rt->anchorMax.y, 1);

  SafeArea::isBannerShown = [] { return false; };
  Frames();
  EXPECT_FLOAT_EQ(rt->anchorMin.y, 0);
}

TEST_F(SafeAreaTest, AnchorsAreWrittenOnlyWhenTheAreaOrTheOrientationChanges) {
  SafeArea* area = MakePanel();
  auto* rt = area->panel.Get();
  rt->anchorMin.SetY(0.25f);  // an edit the fit must not undo while nothing changed
  Frames(3);
  EXPECT_FLOAT_EQ(rt->anchorMin.y, 0.25f);

  // Only the orientation changes; the area is the same as before. The fit still has to run, which
  // shows as the edited 0.25 going back to 0.
  engine::Screen::orientation = engine::ScreenOrientation::PortraitUpsideDown;
  Frames();
  EXPECT_FLOAT_EQ(rt->anchorMin.y, 0);
  EXPECT_EQ(area->lastScreenOrientation, engine::ScreenOrientation::PortraitUpsideDown);
}

// --- UIParticleController --------------------------------------------------------------------

class UIParticleControllerTest : public UiSceneFixture {};

TEST_F(UIParticleControllerTest, TheEmitterScaleIsTheScreenHeightOverEightRoundedDown) {
  struct Case {
    int height, scale;
  };
  // 2400 and 1920 divide evenly by 8. 2047 / 8 is 255.875, so the expected 255 tells rounding down
  // from rounding to the nearest, which would give 256.
  const Case cases[] = {{2400, 300}, {1920, 240}, {2047, 255}};
  for (const Case& c : cases) {
    engine::Screen::SetSize(1080, c.height);
    // Every height gets its own object, activated after the screen size is set, because the scale
    // is read straight after waking without a frame.
    GameObject* go = MakeRect("sparkles")->gameObject();
    go->SetActive(false);
    go->AddComponent<engine::ParticleSystem>();
    auto* emitter = go->AddComponent<engine::UiParticleSystem>();
    go->AddComponent<UIParticleController>();
    go->SetActive(true);
    EXPECT_EQ(emitter->scale, static_cast<float>(c.scale)) << c.height;
  }
}

// --- BasePanel -------------------------------------------------------------------------------

class CountingPanel : public BasePanel {
  ENGINE_COMPONENT(CountingPanel)
  int shows = 0;
  // Counts after the base version has run, so the test can see whether ForceShow goes through the
  // override or straight to the base class.
  void Show() override {
    BasePanel::Show();
    ++shows;
  }
};

class BasePanelTest : public UiSceneFixture {};

TEST_F(BasePanelTest, ForceShowRunsTheSubclassShowAndDrawsOnTop) {
  auto* panel = MakeRect("panel")->gameObject()->AddComponent<CountingPanel>();
  // Created after the panel and so placed above it; without this sibling the panel would already
  // be last and the order check would prove nothing.
  MakeRect("other");
  panel->Hide();
  EXPECT_FALSE(panel->IsShowing());

  panel->ForceShow();
  EXPECT_EQ(panel->shows, 1);
  EXPECT_TRUE(panel->IsShowing());
  // Later siblings are drawn over earlier ones, so being on top means having the last index under
  // the canvas.
  EXPECT_EQ(panel->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);
}

TEST_F(BasePanelTest, IsShowingFollowsEveryParent) {
  auto* panel = MakeRect("panel")->gameObject()->AddComponent<CountingPanel>();
  EXPECT_TRUE(panel->IsShowing());
  // The panel's own object stays active, so the result can change only if the parents are taken
  // into account.
  canvas->gameObject()->SetActive(false);
  EXPECT_FALSE(panel->IsShowing()) << "shown on a hidden canvas is not showing";
}

}  // namespace
}  // namespace game::test
