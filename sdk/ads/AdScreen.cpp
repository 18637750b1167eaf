/*
 * Builds the ad canvas in code and keeps it in step with a LocalAdMediation. Create lays out the
 * full-screen ad and the banner strip once, both hidden; from then on Update ticks the network,
 * and Refresh reads showing() and bannerOnScreen() to switch the two parts on or off. Nothing here
 * decides when an ad starts or ends: the close button only calls Close on the network, and the
 * next Refresh hides the ad. network_ is not owned and has to be dropped through Detach before the
 * network goes.
 */
#include "sdk/ads/AdScreen.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/LocalAdMediation.h"

namespace sdk {
namespace {

constexpr engine::Color kBackdrop{0.05f, 0.05f, 0.08f, 1};
constexpr engine::Color kBannerBack{0.12f, 0.12f, 0.16f, 1};
constexpr engine::Color kLabelBack{1, 0.8f, 0.2f, 1};
constexpr engine::Color kDark{0.1f, 0.1f, 0.1f, 1};
constexpr engine::Vec2 kCreativeSize{900, 1100};
// Offsets from the centre of the screen, y up. The creative spans 120 - 550 = -430 to 670 and the
// headline -720 to -520, which leaves 90 units between them.
constexpr float kCreativeY = 120;
constexpr float kHeadlineY = -620;
constexpr engine::Vec2 kHeadlineSize{1000, 200};
constexpr engine::Vec2 kCornerSize{140, 90};
constexpr float kCornerMargin = 40;
constexpr int kHeadlineFontSize = 56;
constexpr int kCornerFontSize = 44;
constexpr int kBannerFontSize = 40;
constexpr float kBannerPictureWidth = 220;
constexpr const char* kCloseLabel = "X";

// Equal anchors pin the node to a point and make `size` its size; where they differ, `size` is
// added to the span between them, so {0, 0} fills the parent and a negative width narrows the
// node. The cast relies on CreateWith having made the transform a RectTransform.
engine::GameObject* Node(const char* name, engine::Transform* parent, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                         engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto* rt = static_cast<engine::RectTransform*>(go->transform());
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return go;
}

engine::GameObject* Stretch(const char* name, engine::Transform* parent) {
  return Node(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
}

engine::Text* AddText(engine::GameObject* go, int fontSize, engine::Color color, engine::TextAlign align) {
  engine::Text* text = go->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->color = color;
  text->alignment = align;
  // Text takes no touches, so a press on the close button's label reaches the button under it.
  text->raycastTarget = false;
  return text;
}

}  // namespace

AdScreen* AdScreen::Create(LocalAdMediation* network) {
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>(kObjectName);
  // Inactive until every reference below is set; switched on at the end of Create.
  root->SetActive(false);
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  // Scaled as the game's own canvas is, so what it places over the game's slots and edges lines up
  // at every screen shape.
  root->AddComponent<engine::CanvasScaler>()->fitReference = true;
  AdScreen* screen = root->AddComponent<AdScreen>();
  screen->network_ = network;

  // The full-screen ad: an opaque backdrop that takes every touch, so the game under it gets none.
  engine::GameObject* ad = Stretch("ad", root->transform());
  ad->AddComponent<engine::Image>()->color = kBackdrop;
  engine::GameObject* picture =
      Node("creative", ad->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kCreativeY}, kCreativeSize);
  screen->creative = picture->AddComponent<engine::Image>();
  screen->creative->preserveAspect = true;
  screen->creative->raycastTarget = false;
  engine::GameObject* title =
      Node("headline", ad->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kHeadlineY}, kHeadlineSize);
  screen->headline = AddText(title, kHeadlineFontSize, {1, 1, 1, 1}, engine::TextAlign::MiddleCenter);
  engine::GameObject* label =
      Node("label", ad->transform(), {0, 1}, {0, 1}, {0, 1}, {kCornerMargin, -kCornerMargin}, kCornerSize);
  label->AddComponent<engine::Image>()->color = kLabelBack;
  engine::GameObject* labelText = Stretch("text", label->transform());
  AddText(labelText, kCornerFontSize, kDark, engine::TextAlign::MiddleCenter)->text = kAdLabel;
  engine::GameObject* count =
      Node("countdown", ad->transform(), {1, 1}, {1, 1}, {1, 1}, {-kCornerMargin, -kCornerMargin}, kCornerSize);
  screen->countdown = AddText(count, kCornerFontSize, {1, 1, 1, 1}, engine::TextAlign::MiddleCenter);
  // Same corner and size as the countdown: Refresh shows one or the other, never both.
  engine::GameObject* close =
      Node("close", ad->transform(), {1, 1}, {1, 1}, {1, 1}, {-kCornerMargin, -kCornerMargin}, kCornerSize);
  close->AddComponent<engine::Image>()->color = {1, 1, 1, 1};
  screen->closeBtn = close->AddComponent<engine::Button>();
  screen->closeLabel =
      AddText(Stretch("text", close->transform()), kCornerFontSize, kDark, engine::TextAlign::MiddleCenter);
  screen->closeLabel->text = kCloseLabel;
  // The listener checks both the Ref and network_ at each press, so a press after Detach does
  // nothing.
  engine::Ref<AdScreen> self(screen);
  screen->closeBtn->onClick.AddListener([self] {
    if (self && self->network_) self->network_->Close();
  });
  screen->fullScreen = ad;

  // The banner along the bottom edge: its picture on the left, its headline beside it.
  engine::GameObject* strip = Node("banner", root->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, kBannerHeight});
  strip->AddComponent<engine::Image>()->color = kBannerBack;
  engine::GameObject* thumb =
      Node("picture", strip->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {}, {kBannerPictureWidth, 0});
  screen->bannerPicture = thumb->AddComponent<engine::Image>();
  screen->bannerPicture->preserveAspect = true;
  screen->bannerPicture->raycastTarget = false;
  // Starts where the picture ends, at 220, and is 220 + 140 = 360 units narrower than the strip.
  engine::GameObject* text = Node("headline", strip->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {kBannerPictureWidth, 0},
                                  {-kBannerPictureWidth - kCornerSize.x, 0});
  screen->bannerHeadline = AddText(text, kBannerFontSize, {1, 1, 1, 1}, engine::TextAlign::MiddleLeft);
  engine::GameObject* tag =
      Node("label", strip->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-kCornerMargin / 2, 0}, kCornerSize);
  tag->AddComponent<engine::Image>()->color = kLabelBack;
  AddText(Stretch("text", tag->transform()), kCornerFontSize, kDark, engine::TextAlign::MiddleCenter)->text = kAdLabel;
  screen->banner = strip;
  // Sibling order is draw order: a full-screen ad covers the banner, never the other way round.
  ad->transform()->SetAsLastSibling();

  ad->SetActive(false);
  strip->SetActive(false);
  root->SetActive(true);
  engine::DontDestroyOnLoad(root);
  // Every picture the inventory may put on screen is read now, with the screen, so that a banner
  // refresh or an ad shown mid-run never reads or parses a file.
  for (const HouseAd& house : network->inventory().ads) engine::SpriteRegistry::Get(house.sprite);
  return screen;
}

void AdScreen::Update() {
  if (!network_) return;
  // Unscaled time keeps the countdown going while game time is held. Tick comes before Refresh so
  // that an ad that ends in this frame also leaves the screen in it.
  network_->Tick(engine::Time::unscaledDeltaTime);
  Refresh();
}

void AdScreen::Refresh() {
  const LocalAdMediation::Showing* showing = network_ ? network_->showing() : nullptr;
  if (fullScreen) fullScreen->SetActive(showing != nullptr);
  if (showing) {
    // Ads are compared by address, so sprite and headline are set once per ad, not every frame.
    if (shownAd_ != showing->ad) {
      shownAd_ = showing->ad;
      creative->sprite = engine::SpriteRegistry::Get(showing->ad->sprite);
      headline->text = showing->ad->headline;
    }
    const bool closable = network_->CanClose();
    // Headless, nobody waits for the button: it is up at once, counting down, for the scripts.
    const bool closeUp = closable || network_->autoClose;
    closeBtn->gameObject()->SetActive(closeUp);
    countdown->gameObject()->SetActive(!closeUp);
    // Rounded up: 4.2 seconds left reads 5, and 0 appears only when the wait is over. The text is
    // rebuilt only when the whole number changes.
    int seconds = static_cast<int>(std::ceil(showing->remaining));
    if (seconds != shownSeconds_) {
      shownSeconds_ = seconds;
      countdown->text = std::to_string(seconds);
    }
    // Reads the countdown's text, which is therefore kept current even while the countdown itself
    // is hidden.
    closeLabel->text = closable ? kCloseLabel : countdown->text;
  } else {
    // Forgotten between ads, so the next one sets its content and number afresh even if it is the
    // same creative.
    shownAd_ = nullptr;
    shownSeconds_ = -1;
  }

  const HouseAd* onBanner = network_ ? network_->bannerOnScreen() : nullptr;
  if (banner) banner->SetActive(onBanner != nullptr);
  // A refresh that brings the same creative back, as with an inventory of one ad, changes nothing
  // here.
  if (onBanner && onBanner != shownBanner_) {
    bannerPicture->sprite = engine::SpriteRegistry::Get(onBanner->sprite);
    bannerHeadline->text = onBanner->headline;
  }
  shownBanner_ = onBanner;
}

}  // namespace sdk
