/*
 * Builds the rating sheet's object tree in code and passes the player's presses and the frame
 * clock on to the review service. Create makes the whole tree once and leaves it hidden; Open and
 * Close then only switch the veil, which is the parent of everything visible. A press on a star
 * stays in here and changes the picked count and the sprites, while a press on either button goes
 * to the service's CloseSheet. Update runs the other way round the clock, feeding the service's
 * Tick until Detach clears the pointer.
 */
#include "sdk/review/ReviewSheet.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/review/LocalInAppReview.h"

namespace sdk {
namespace {

constexpr engine::Color kVeil{0, 0, 0, 0.55f};
constexpr engine::Color kCardEdge{0.78f, 0.78f, 0.82f, 1};
constexpr engine::Color kCard{1, 1, 1, 1};
constexpr engine::Color kInk{0.13f, 0.13f, 0.16f, 1};
constexpr engine::Color kSoftInk{0.38f, 0.38f, 0.44f, 1};
constexpr engine::Color kSubmitBack{0.16f, 0.45f, 0.85f, 1};
constexpr engine::Color kNotNowBack{0.9f, 0.9f, 0.93f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
// Title, line and star offsets are negative because they run down from the card's top; kButtonsY
// is positive because it runs up from the veil's bottom.
constexpr float kCardHeight = 760;
constexpr float kCardEdgeWidth = 4;
constexpr float kTitleY = -90;
constexpr float kLineY = -180;
constexpr engine::Vec2 kTextSize{960, 90};
constexpr int kTitleFontSize = 60;
constexpr int kLineFontSize = 40;
constexpr float kStarsY = -330;
constexpr float kStarSpacing = 150;
constexpr engine::Vec2 kStarSize{120, 120};
constexpr float kButtonsY = 120;
constexpr float kButtonOffset = 240;
constexpr engine::Vec2 kButtonSize{420, 130};
constexpr int kButtonFontSize = 46;
constexpr const char* kTitle = "Enjoying tiptoe?";
constexpr const char* kLine = "Tap a star to rate the game.";
constexpr const char* kSubmitLabel = "Submit";
constexpr const char* kNotNowLabel = "Not now";
constexpr const char* kStarOn = "Review/star";
constexpr const char* kStarOff = "Review/starOff";

// Anchors and pivot share one point, so `position` is the offset between that point of the parent
// and the same point of the node, and `size` is its full size.
engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                            engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto* rt = static_cast<engine::RectTransform*>(go->transform());
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

// With the anchors spread to the parent's corners, sizeDelta is added to the parent's size: an
// inset of 4 gives -8, which leaves 4 on each side.
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent, float inset = 0) {
  engine::RectTransform* rt = Node(name, parent, {0.5f, 0.5f}, {}, {-2 * inset, -2 * inset});
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  return rt;
}

engine::Text* AddText(engine::Transform* at, const char* text, int fontSize, engine::Color color) {
  auto* label = at->gameObject()->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = engine::TextAlign::MiddleCenter;
  // The label covers its whole button, so it must let touches through to the image below it.
  label->raycastTarget = false;
  return label;
}

engine::Button* AddButton(const char* name, engine::Transform* parent, float x, engine::Color back, const char* text,
                          engine::Color ink) {
  engine::RectTransform* rt = Node(name, parent, {0.5f, 0}, {x, kButtonsY}, kButtonSize);
  rt->gameObject()->AddComponent<engine::Image>()->color = back;
  AddText(Stretch("text", rt), text, kButtonFontSize, ink);
  return rt->gameObject()->AddComponent<engine::Button>();
}

}  // namespace

ReviewSheet* ReviewSheet::Create(LocalInAppReview* service) {
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>(kObjectName);
  root->SetActive(false);
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  // Scaled as the game's own canvas is, so what it places over the game's slots and edges lines up
  // at every screen shape.
  root->AddComponent<engine::CanvasScaler>()->fitReference = true;
  ReviewSheet* screen = root->AddComponent<ReviewSheet>();
  screen->service_ = service;

  // The veil takes every touch: the game under the sheet gets none while it is up.
  engine::RectTransform* veil = Stretch("reviewSheet", root->transform());
  veil->gameObject()->AddComponent<engine::Image>()->color = kVeil;
  engine::RectTransform* edge = Node("card", veil, {0.5f, 0}, {}, {0, kCardHeight});
  // Spreading only the horizontal anchors makes the width follow the veil, while the height stays
  // kCardHeight and the pivot stays at the bottom.
  edge->anchorMin = {0, 0};
  edge->anchorMax = {1, 0};
  edge->gameObject()->AddComponent<engine::Image>()->color = kCardEdge;
  engine::RectTransform* card = Stretch("face", edge, kCardEdgeWidth);
  // Moved down by the inset, the face meets the bottom of the edge: the border shows 4 at the
  // sides, 8 at the top and none below.
  card->anchoredPosition = {0, -kCardEdgeWidth};
  card->gameObject()->AddComponent<engine::Image>()->color = kCard;
  AddText(Node("title", card, {0.5f, 1}, {0, kTitleY}, kTextSize), kTitle, kTitleFontSize, kInk);
  AddText(Node("line", card, {0.5f, 1}, {0, kLineY}, kTextSize), kLine, kLineFontSize, kSoftInk);

  engine::Ref<ReviewSheet> self(screen);
  for (int i = 0; i < kStarCount; ++i) {
    // Centres the row: with five stars, i = 0 gives -300, i = 2 gives 0 and i = 4 gives 300.
    const float x = (static_cast<float>(i) - (kStarCount - 1) / 2.0f) * kStarSpacing;
    engine::RectTransform* at = Node("star" + std::to_string(i + 1), card, {0.5f, 1}, {x, kStarsY}, kStarSize);
    auto* image = at->gameObject()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    screen->stars.emplace_back(image);
    at->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([self, i] {
      if (self) self->PickStars(i + 1);
    });
  }
  // Both ends of the sheet are the same to the game: the flow is over.
  auto close = [self] {
    // After Detach the service pointer is null, and a press does nothing.
    if (self && self->service_) self->service_->CloseSheet();
  };
  screen->submitBtn = AddButton("submitBtn", veil, kButtonOffset, kSubmitBack, kSubmitLabel, kWhite);
  screen->submitBtn->onClick.AddListener(close);
  screen->notNowBtn = AddButton("notNowBtn", veil, -kButtonOffset, kNotNowBack, kNotNowLabel, kInk);
  screen->notNowBtn->onClick.AddListener(close);
  screen->sheet = veil->gameObject();

  // Only the veil goes inactive; the root must stay active, or Update would stop and the service's
  // delays would never run out.
  veil->gameObject()->SetActive(false);
  root->SetActive(true);
  engine::DontDestroyOnLoad(root);
  return screen;
}

void ReviewSheet::Open() {
  // Clears the rating left from an earlier flow before the sheet is seen; the star images have no
  // sprite until this call.
  PickStars(0);
  SetShown(true);
}

void ReviewSheet::Close() { SetShown(false); }

void ReviewSheet::SetShown(bool shown) {
  if (!sheet) return;
  sheet->SetActive(shown);
  // The trace tells of the sheet as of the game's own panels.
  engine::Trace::EmitWith("panel", [&] { return engine::Trace::Fields{{"name", sheet->name}, {"shown", shown}}; });
}

// The count is kept as given, not clamped: 3 lights indices 0 to 2, 0 lights none, and anything
// from 5 up lights them all.
void ReviewSheet::PickStars(int count) {
  picked_ = count;
  for (int i = 0; i < static_cast<int>(stars.size()); ++i)
    if (stars[i]) stars[i]->sprite = engine::SpriteRegistry::Get(i < count ? kStarOn : kStarOff);
}

void ReviewSheet::Update() {
  // Unscaled time keeps the service's delays running even when the game's time scale is zero.
  if (service_) service_->Tick(engine::Time::unscaledDeltaTime);
}

}  // namespace sdk
