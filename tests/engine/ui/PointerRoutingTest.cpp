/*
 * Sends injected presses, moves and releases through whole engine frames and checks which button's
 * click counter goes up. The parameterised cases change one pair of overlapping buttons and state
 * who gets a tap between them; the other tests cover canvas order, pairing of press and release,
 * several events within one frame, bubbling to a parent, tints, listeners and clicks by path.
 * Injected input takes effect when a frame runs, so a click shows in its counter only after
 * Frames() or a fixture helper that calls it.
 */
#include <functional>
#include <ostream>

#include "engine/core/Log.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

using PointerRouting = UiFixture;

/// Two overlapping buttons, `below` first and `above` last among the canvas's children.
struct Overlap {
  Canvas* canvas;
  Button* below;
  Button* above;
  // The buttons' listeners write here through pointers, so the struct has to stay in place while
  // the buttons can be clicked.
  int belowClicks = 0, aboveClicks = 0;
};

// One change to the overlap and the clicks a single tap must then give. Zero for both means that
// the upper button swallows the tap without clicking.
struct HitCase {
  const char* name;
  std::function<void(Overlap&)> change;
  int belowClicks, aboveClicks;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name for a parameter
// instead of its raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitOrder : public UiFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitOrder, TheTopmostRaycastTargetTakesTheClick) {
  Overlap o;
  o.canvas = MakeCanvas();
  o.below = MakeButton("below", o.canvas->transform(), {0, 0}, &o.belowClicks);
  o.above = MakeButton("above", o.canvas->transform(), {50, 0}, &o.aboveClicks);
  GetParam().change(o);
  // The buttons are 200 wide and centred at x = 540 and 590, so they span 440 to 640 and 490 to
  // 690; x = 565 lies in both.
  Tap(UiSystem::WorldToScreen({540 + 25, 960}));  // inside both
  EXPECT_EQ(o.belowClicks, GetParam().belowClicks);
  EXPECT_EQ(o.aboveClicks, GetParam().aboveClicks);
}

// The last argument turns the case names into test name suffixes, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitOrder,
    ::testing::Values(
        HitCase{"lastSiblingIsOnTop", [](Overlap&) {}, 0, 1},
        HitCase{"siblingOrderChanged", [](Overlap& o) { o.above->transform()->SetAsFirstSibling(); }, 1, 0},
        HitCase{"inactiveSkipped", [](Overlap& o) { o.above->gameObject()->SetActive(false); }, 1, 0},
        HitCase{"inactiveParentSkipped",
                [](Overlap& o) {
                  GameObject* holder = GameObject::CreateWith<RectTransform>("holder", o.canvas->transform());
                  o.above->transform()->SetParent(holder->transform(), false);
                  // Only the holder is switched off. The button's own active flag is untouched, so
                  // this case depends on the state of an ancestor.
                  holder->SetActive(false);
                },
                1, 0},
        HitCase{"notARaycastTarget", [](Overlap& o) { o.above->GetComponent<Image>()->raycastTarget = false; }, 1, 0},
        HitCase{"disabledGraphicSkipped", [](Overlap& o) { o.above->GetComponent<Image>()->SetEnabled(false); }, 1, 0},
        HitCase{"scaledToZeroSkipped",
                [](Overlap& o) {
                  o.above->transform()->SetLocalScale({0, 0, 0});
                },
                1, 0},
        HitCase{"nonInteractableStillBlocks", [](Overlap& o) { o.above->interactable = false; }, 0, 0},
        HitCase{"disabledButtonStillBlocksWithItsImage", [](Overlap& o) { o.above->SetEnabled(false); }, 0, 0},
        HitCase{"parentGraphicLiesBelowItsChildren", [](Overlap& o) { o.canvas->gameObject()->AddComponent<Image>(); },
                0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerRouting, HigherCanvasOrderWinsThenTheCanvasEnabledLast) {
  int lowClicks = 0, highClicks = 0, laterClicks = 0;
  // The higher canvas is made first, so its win cannot come from having been enabled last.
  Canvas* high = MakeCanvas("high", 5);
  Canvas* low = MakeCanvas("low", 0);
  MakeButton("b", high->transform(), {}, &highClicks);
  MakeButton("b", low->transform(), {}, &lowClicks);
  Vec2 centre = UiSystem::WorldToScreen({540, 960});
  Tap(centre);
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 0);

  // This canvas ties with the first one at order 5, which leaves the order of enabling to decide.
  Canvas* later = MakeCanvas("later", 5);
  MakeButton("b", later->transform(), {}, &laterClicks);
  Tap(centre);
  EXPECT_EQ(laterClicks, 1) << "equal order: the canvas enabled last is on top";
  EXPECT_EQ(highClicks, 1);
}

TEST_F(PointerRouting, AClickNeedsPressAndReleaseOverTheSameButton) {
  Canvas* canvas = MakeCanvas();
  int a = 0, b = 0;
  Button* btnA = MakeButton("a", canvas->transform(), {0, 300}, &a);
  Button* btnB = MakeButton("b", canvas->transform(), {0, -300}, &b);

  Press(ScreenAt(btnA));
  EXPECT_EQ(a, 0) << "no click on the press alone";
  Release(ScreenAt(btnB));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0) << "press on A, release on B clicks nothing";

  Press(ScreenAt(btnA));
  MoveTo(ScreenAt(btnB));
  MoveTo(ScreenAt(btnA));
  // Extra frames with the pointer held over the button must not count as a click; only the release
  // does.
  Frames(3);
  EXPECT_EQ(a, 0);
  Release(ScreenAt(btnA));
  EXPECT_EQ(a, 1) << "wandering off and back before the release still clicks";

  // This point is clear of both buttons, which span x from 440 to 640, so the press has no button
  // to pair with the release.
  Press(UiSystem::WorldToScreen({100, 100}));
  Release(ScreenAt(btnA));
  EXPECT_EQ(a, 1) << "a release over a button after a press elsewhere clicks nothing";
}

TEST_F(PointerRouting, PressAndReleaseInOneFrameClick) {
  Canvas* canvas = MakeCanvas();
  int clicks = 0;
  Button* btn = MakeButton("btn", canvas->transform(), {}, &clicks);
  // Both events are queued before a single frame. Looking only at the pointer's state at the end
  // of the frame would miss the press altogether.
  Input::InjectPointerDown(ScreenAt(btn));
  Input::InjectPointerUp(ScreenAt(btn));
  Frames();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, APressAndAReleaseInOneFrameKeepTheirPositions) {
  Canvas* canvas = MakeCanvas();
  int a = 0, b = 0;
  Button* btnA = MakeButton("a", canvas->transform(), {0, 300}, &a);
  Button* btnB = MakeButton("b", canvas->transform(), {0, -300}, &b);
  Input::InjectPointerDown(ScreenAt(btnA));
  Input::InjectPointerUp(ScreenAt(btnB));
  Frames();
  EXPECT_EQ(Input::pointerDownPosition(), ScreenAt(btnA));
  EXPECT_EQ(Input::pointerUpPosition(), ScreenAt(btnB));
  EXPECT_EQ(a + b, 0) << "pressed on one button, released on the other: no click";

  Input::InjectPointerDown(ScreenAt(btnA));
  Input::InjectPointerUp(ScreenAt(btnA));
  // The move comes after the release but in the same frame. The release must still be judged at
  // its own position, not at the pointer's last one.
  Input::InjectPointerMove(ScreenAt(btnB));
  Frames();
  EXPECT_EQ(a, 1) << "a tap, then the pointer moves on";
  EXPECT_EQ(b, 0);

  Press(ScreenAt(btnB));
  // The button is held from the frame before. Within one frame this release completes its click,
  // and the press that follows starts a new hold on the other button, whose count stays at 1 until
  // that is released.
  Input::InjectPointerUp(ScreenAt(btnB));
  Input::InjectPointerDown(ScreenAt(btnA));
  Frames();
  EXPECT_EQ(b, 1) << "the release of the held press comes first";
  EXPECT_EQ(a, 1);
  Release(ScreenAt(btnA));
  EXPECT_EQ(a, 2) << "then the new press, released later";
}

/// Records, in its Update, how many clicks the button had by then.
struct ClickWatcher : Behaviour {
  ENGINE_COMPONENT(ClickWatcher)
  const int* clicks = nullptr;
  // -1 tells an Update that never ran from one that ran and saw no clicks.
  int seen = -1;
  void Update() override { seen = *clicks; }
};

TEST_F(PointerRouting, ThePointerIsRoutedBeforeEveryUpdateWhateverTheCreationOrder) {
  int clicks = 0;
  auto* before = GameObject::Create("before")->AddComponent<ClickWatcher>();
  // Update reads through this pointer without a check, so it must be set before the first frame.
  before->clicks = &clicks;
  Canvas* canvas = MakeCanvas();
  Button* btn = MakeButton("btn", canvas->transform(), {}, &clicks);
  // With one watcher made before the canvas and one after, routing tied to creation order would
  // leave one of them a click behind.
  auto* after = GameObject::Create("after")->AddComponent<ClickWatcher>();
  after->clicks = &clicks;
  Frames();
  Input::InjectPointerDown(ScreenAt(btn));
  Input::InjectPointerUp(ScreenAt(btn));
  Frames();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(before->seen, 1) << "an object made before the canvas saw the click a frame late";
  EXPECT_EQ(after->seen, 1);
}

TEST_F(PointerRouting, AButtonThatGoesAwayBeforeTheReleaseDoesNotClick) {
  Canvas* canvas = MakeCanvas();
  int clicks = 0;
  Button* btn = MakeButton("btn", canvas->transform(), {}, &clicks);
  // The position is taken while the button is active and reused below, so every press and release
  // lands on the same spot.
  Vec2 at = ScreenAt(btn);
  Press(at);
  btn->gameObject()->SetActive(false);
  Release(at);
  EXPECT_EQ(clicks, 0);

  // In this round the button stays active, so only the flag cleared between press and release can
  // stop the click.
  btn->gameObject()->SetActive(true);
  Press(at);
  btn->interactable = false;
  Release(at);
  EXPECT_EQ(clicks, 0) << "made non-interactable while held";
}

TEST_F(PointerRouting, ClicksBubbleFromChildGraphicsToTheNearestButton) {
  Canvas* canvas = MakeCanvas();
  int outer = 0, inner = 0;
  Button* card = MakeButton("card", canvas->transform(), {}, &outer, {400, 400});
  Image* icon = MakeImage("icon", card->transform(), {-100, 0});
  // The badge spans 0 to 200 across the card and the icon -150 to -50, so they do not overlap and
  // each tap has one clear target.
  Button* badge = MakeButton("badge", card->transform(), {100, 0}, &inner);
  Tap(ScreenAt(icon));
  EXPECT_EQ(outer, 1) << "the icon has no handler: its parent card gets the click";
  Tap(ScreenAt(badge));
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, 1) << "the nearest handler takes it, not every ancestor";
}

TEST_F(PointerRouting, ThePressReachesInputWhetherOrNotItHitsTheUi) {
  Canvas* canvas = MakeCanvas();
  Button* btn = MakeButton("btn", canvas->transform(), {}, nullptr);
  Press(ScreenAt(btn));
  EXPECT_TRUE(Input::GetPointerDown()) << "the UI only reads the pointer";
  EXPECT_TRUE(UiSystem::Get().IsPointerOverUi());
  Release(ScreenAt(btn));
  EXPECT_TRUE(Input::GetPointerUp());

  // No graphic lies at this corner, since the canvas object has no image of its own. Input still
  // reports the press while the UI reports no hit.
  Press(UiSystem::WorldToScreen({50, 50}));
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_FALSE(UiSystem::Get().IsPointerOverUi());
  // Raycast answers for the point it is given, not for the pointer, which is now in the corner.
  EXPECT_EQ(UiSystem::Get().Raycast(ScreenAt(btn)), btn->GetComponent<Image>());
}

TEST_F(PointerRouting, PressTintsTheButtonUntilTheRelease) {
  Canvas* canvas = MakeCanvas();
  Button* btn = MakeButton("btn", canvas->transform(), {}, nullptr);
  Image* img = btn->GetComponent<Image>();
  Press(ScreenAt(btn));
  EXPECT_EQ(img->tint, btn->colors.pressedColor);
  EXPECT_EQ(img->color, (Color{1, 1, 1, 1})) << "the tint leaves the colour alone";
  Release(ScreenAt(btn));
  EXPECT_EQ(img->tint, btn->colors.normalColor);
  btn->interactable = false;
  // The disabled tint appears with a plain frame; no pointer event is needed.
  Frames();
  EXPECT_EQ(img->tint, btn->colors.disabledColor);
}

TEST_F(PointerRouting, ListenersCanBeReplacedAndClonesStartWithoutThem) {
  Canvas* canvas = MakeCanvas();
  int first = 0, second = 0, cloned = 0;
  Button* btn = MakeButton("btn", canvas->transform(), {0, 300}, &first);
  btn->onClick.RemoveAllListeners();
  btn->onClick.AddListener([&] { ++second; });
  Tap(ScreenAt(btn));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  Button* copy = Instantiate(btn, canvas->transform());
  // The copy starts at the original's place and would cover it, so it is moved 600 units down to
  // keep the two taps apart.
  copy->GetComponent<RectTransform>()->anchoredPosition = {0, -300};
  copy->onClick.AddListener([&] { ++cloned; });
  Frames();
  Tap(ScreenAt(copy));
  EXPECT_EQ(cloned, 1);
  EXPECT_EQ(second, 1) << "the copy does not call the original's handlers";
  EXPECT_EQ(copy->targetGraphic.Get(), copy->GetComponent<Image>()) << "the tint target is the copy's image";
}

TEST_F(PointerRouting, ClickByPathInjectsAPressAndReleaseAtTheButtonsCentre) {
  Canvas* canvas = MakeCanvas("mainCanvas");
  int clicks = 0;
  RectTransform* panel = MakeRect("homeScreenPanel", canvas->transform(), {}, {1080, 1920});
  Button* start = MakeButton("startBtn", panel, {0, -500}, &clicks);
  UiSystem& ui = UiSystem::Get();

  EXPECT_TRUE(ui.Click("homeScreenPanel/startBtn"));
  EXPECT_EQ(clicks, 0) << "it lands with the next frame";
  Frames();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Input::GetPointerDown()) << "the game sees the press too";

  // A path may also begin with the canvas's own name; both forms reach the same button.
  EXPECT_TRUE(ui.Click("mainCanvas/homeScreenPanel/startBtn"));
  Frames();
  EXPECT_EQ(clicks, 2);

  LogCapture log;
  EXPECT_FALSE(ui.Click("homeScreenPanel/noSuchBtn"));
  EXPECT_TRUE(log.Contains("no active button at 'homeScreenPanel/noSuchBtn'"));

  // The veil is the last sibling and covers the whole canvas, so it is hit first at the button's
  // centre. Click then returns false and logs what is in the way, but the press is injected all
  // the same.
  MakeImage("popupVeil", canvas->transform(), {}, {1080, 1920});
  EXPECT_FALSE(ui.Click("homeScreenPanel/startBtn"));
  EXPECT_TRUE(log.Contains("covered by 'popupVeil'"));
  Frames();
  EXPECT_EQ(clicks, 2) << "the veil took the press, as it would the player's";

  start->gameObject()->SetActive(false);
  EXPECT_FALSE(ui.Click("homeScreenPanel/startBtn"));
}

// Panels sit under the interface's own object; a path may start at any object of the canvas,
// the first in hierarchy order under which the rest of the path is found.
TEST_F(PointerRouting, APathMayStartAtAnObjectDeepInTheCanvas) {
  Canvas* canvas = MakeCanvas("mainCanvas");
  int wrong = 0, right = 0;
  RectTransform* controller = MakeRect("UIController", canvas->transform(), {}, {1080, 1920});
  // An earlier object of the same name without the button does not stop the search.
  MakeRect("winPanel", MakeRect("decoy", controller, {}, {10, 10}), {}, {10, 10});
  // The search meets the panel under the decoy first and finds no button there, so it has to go on
  // to this one.
  RectTransform* panel = MakeRect("winPanel", controller, {}, {1080, 1920});
  MakeButton("claimBtn", panel, {0, -400}, &right);
  MakeButton("claimBtn", canvas->transform(), {0, 400}, &wrong);
  UiSystem& ui = UiSystem::Get();
  EXPECT_TRUE(ui.Click("winPanel/claimBtn"));
  Frames();
  EXPECT_EQ(right, 1);
  // The controller comes earlier in the hierarchy and has a button of this name deeper down, yet
  // the canvas's direct child wins. Its count of 1 below also shows that the first click did not
  // reach it.
  EXPECT_TRUE(ui.Click("claimBtn")) << "a path the canvas holds directly is found there first";
  Frames();
  EXPECT_EQ(wrong, 1);
  EXPECT_EQ(right, 1);
  EXPECT_FALSE(ui.Click("winPanel/noSuchBtn"));
}

}  // namespace
}  // namespace engine::test
