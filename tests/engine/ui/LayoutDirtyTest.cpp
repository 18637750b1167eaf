// The interface lays out a canvas only when something its layout reads has changed: a frame
// where nothing moved runs no layout, and each kind of change (a field written directly, a
// world move, an element shown or added, a group's setting, the screen) lays it out again,
// with the same result a full layout gives.

#include <functional>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;
// Enough frames for a list sized to its rows to come to res
constexpr int kSettleFrames = 3;

class LayoutDirty : public UiFixture {
 protected:
  LayoutDirty() {
    canvas = MakeCanvas();
    list = MakeRect("list", canvas->transform(), {}, {600, 0});
    group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    list->gameObject()->AddComponent<ContentSizeFitter>();
    a = MakeRect("a", list, {}, {200, 100});
    b = MakeRect("b", list, {}, {300, 50});
    badge = MakeRect("badge", canvas->transform(), {0, 0}, {80, 80});
    Frames(kSettleFrames);
  }

  long long Passes() const { return UiSystem::Get().layoutPasses(); }
  /// A row's top measured down from the list's top.
  float TopOf(RectTransform* row) const { return list->GetWorldCorners()[1].y - row->GetWorldCorners()[1].y; }

  /// Every shown row stacked from the list's top, and the list as tall as its rows.
  void ExpectRows() const {
    float top = group->padding.top;
    for (Transform* t : list->children()) {
      if (!t->gameObject()->activeSelf()) continue;
      auto* row = RectTransform::Of(t);
      EXPECT_NEAR(TopOf(row), top, kEps) << row->name();
      top += row->size().y + group->spacing;
    }
    EXPECT_NEAR(list->size().y, top - group->spacing + group->padding.bottom, kEps);
  }

  Canvas* canvas;
  RectTransform* list;
  VerticalLayoutGroup* group;
  RectTransform *a, *b, *badge;
};

TEST_F(LayoutDirty, AFrameWhereNothingMovedRunsNoLayout) {
  ASSERT_NEAR(TopOf(b), 110, kEps);
  ASSERT_NEAR(list->size().y, 160, kEps) << "the list is sized to its rows";
  const long long before = Passes();
  Frames(5);
  EXPECT_EQ(Passes(), before);
  // A tween that rewrites the same value each frame moves nothing either.
  for (int i = 0; i < 3; ++i) {
    badge->anchoredPosition = badge->anchoredPosition;
    Frames();
  }
  EXPECT_EQ(Passes(), before);
}

TEST_F(LayoutDirty, EveryKindOfChangeLaysTheCanvasOutAgain) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<void()> check;
  };
  // The changes add up, one after another, on the same interface.
  const Case cases[] = {
      {"a row's size",
       [this] {
         a->sizeDelta = {200, 150};
       },
       [this] { ExpectRows(); }},
      {"the group's spacing", [this] { group->spacing = 30; }, [this] { ExpectRows(); }},
      {"the group's padding", [this] { group->padding.top = 40; }, [this] { ExpectRows(); }},
      {"a row hidden", [this] { a->gameObject()->SetActive(false); }, [this] { ExpectRows(); }},
      {"a row added first",
       [this] {
         MakeRect("c", list, {}, {100, 40})->SetAsFirstSibling();
       },
       [this] { ExpectRows(); }},
      {"a row moved last", [this] { list->GetChild(0)->SetAsLastSibling(); }, [this] { ExpectRows(); }},
      {"a row destroyed",
       [this] {
         Destroy(b->gameObject());
         Frames();  // gone at the end of this frame
       },
       [this] { ExpectRows(); }},
      {"the fitter switched off, the list resized by hand",
       [this] {
         list->GetComponent<ContentSizeFitter>()->SetEnabled(false);
         list->sizeDelta = {600, 500};
       },
       [this] { EXPECT_NEAR(list->size().y, 500, kEps) << "no longer sized to its rows"; }},
      {"an anchor",
       [this] {
         badge->anchorMin = badge->anchorMax = {1, 1};
       },
       [this] { EXPECT_NEAR(badge->WorldCenter().x, static_cast<float>(Screen::width), kEps); }},
      {"a pivot",
       [this] {
         badge->pivot = {0, 0};
       },
       [this] { EXPECT_NEAR(badge->GetWorldCorners()[0].x, static_cast<float>(Screen::width), kEps); }},
      {"a world move", [this] { badge->SetLocalPosition(badge->localPosition() + Vec3{50, 0, 0}); },
       [this] { EXPECT_NEAR(badge->anchoredPosition.x, 50, kEps); }},
      {"the screen", [] { Screen::SetSize(Screen::kReferenceWidth / 2, Screen::kReferenceHeight / 2); },
       [this] {
         EXPECT_NEAR(canvas->size().x, Screen::kReferenceWidth, kEps) << "the canvas keeps its reference size";
         EXPECT_NEAR(badge->GetWorldCorners()[0].x, static_cast<float>(Screen::width) + 25, kEps);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long long before = Passes();
    c.change();
    Frames();
    EXPECT_GT(Passes(), before);
    Frames(kSettleFrames);
    c.check();
    const long long settled = Passes();
    Frames(2);
    EXPECT_EQ(Passes(), settled) << "at rest again";
  }
}

}  // namespace
}  // namespace engine::test
