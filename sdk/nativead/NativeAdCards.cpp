/*
 * Draws the plugin's native ads as cards on a canvas of its own, kept across scene loads, and
 * passes the plugin its frame time. The plugin owns the list of cards: it changes the list, then
 * calls Rebuild, which discards the drawn cards and lays out new ones. Clicks travel back to the
 * plugin by ad id. Nothing is compared with the previous drawing, so a change to the list shows
 * only after a Rebuild.
 */
#include "sdk/nativead/NativeAdCards.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/nativead/LocalNativeAdPlugin.h"

namespace sdk {
namespace {

constexpr engine::Color kCardBack{0.97f, 0.96f, 0.92f, 1};
constexpr engine::Color kInk{0.15f, 0.15f, 0.18f, 1};
constexpr engine::Color kCtaBack{0.2f, 0.55f, 0.95f, 1};
constexpr float kPad = 20;
constexpr float kIconSize = 180;
constexpr engine::Vec2 kCtaSize{240, 90};
constexpr int kTitleFontSize = 44;
constexpr int kSmallFontSize = 30;

engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pivot,
                         engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto* rt = static_cast<engine::RectTransform*>(go->transform());
  // With both anchors on one point, sizeDelta is the node's own size and does not depend on the
  // parent's.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return go;
}

void Label(engine::GameObject* parent, const char* name, const std::string& text, int size, engine::Vec2 position,
           engine::Vec2 box) {
  // Anchored and pivoted at the parent's top-left corner, so a label further down has a more
  // negative y.
  engine::GameObject* go = Node(name, parent->transform(), {0, 1}, {0, 1}, position, box);
  auto* t = go->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = kInk;
  t->alignment = engine::TextAlign::UpperLeft;
  t->raycastTarget = false;
}

}  // namespace

NativeAdCards* NativeAdCards::Create(LocalNativeAdPlugin* plugin) {
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>(kObjectName);
  // Kept inactive while it is put together, so the components come alive with their sorting order,
  // scaling and plugin_ already set.
  root->SetActive(false);
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  // Scaled as the game's own canvas is, so what it places over the game's slots and edges lines up
  // at every screen shape.
  root->AddComponent<engine::CanvasScaler>()->fitReference = true;
  auto* cards = root->AddComponent<NativeAdCards>();
  cards->plugin_ = plugin;
  root->SetActive(true);
  engine::DontDestroyOnLoad(root);
  return cards;
}

void NativeAdCards::Update() {
  // Unscaled time keeps loads advancing while the game's time is held, as it is under a
  // full-screen ad.
  if (plugin_) plugin_->Tick(engine::Time::unscaledDeltaTime);
}

void NativeAdCards::Rebuild() {
  for (engine::GameObject* card : cards_) engine::Destroy(card);
  cards_.clear();
  if (!plugin_) return;
  auto* canvas = GetComponent<engine::Canvas>();
  // Card positions arrive in screen pixels and are divided by this scale to give canvas units: x =
  // 540 at a scale of 0.5 becomes 1080. The fallback of 1 covers a missing canvas or a scale that
  // is not positive, so the division is always defined.
  float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  // Text starts right of the icon with a pad on either side of it: 20 * 2 + 180 = 220.
  const float textX = kPad * 2 + kIconSize;
  const float textWidth = kCardWidth - textX - kPad;
  for (const LocalNativeAdPlugin::Card& c : plugin_->cards()) {
    const HouseAd& ad = *c.ad;
    engine::GameObject* card = Node(fmt::format("native{}", c.id), transform(), {0, 0}, {0.5f, 0.5f},
                                    {c.position.x / scale, c.position.y / scale}, {kCardWidth, kCardHeight});
    card->AddComponent<engine::Image>()->color = kCardBack;
    engine::GameObject* icon = Node("icon", card->transform(), {0, 1}, {0, 1}, {kPad, -kPad}, {kIconSize, kIconSize});
    auto* image = icon->AddComponent<engine::Image>();
    image->sprite = engine::SpriteRegistry::Get(ad.icon);
    image->preserveAspect = true;
    image->raycastTarget = false;
    Label(card, "title", ad.headline, kTitleFontSize, {textX, -kPad}, {textWidth, 56});
    Label(card, "advertiser", ad.advertiser, kSmallFontSize, {textX, -kPad - 60}, {textWidth, 40});
    Label(card, "body", ad.body, kSmallFontSize, {textX, -kPad - 104}, {textWidth, 80});
    // The y comes to -220, one pad below the icon's lower edge at -200.
    Label(card, "rating", fmt::format("{:.1f} / 5", ad.rating), kSmallFontSize, {kPad, -kPad * 2 - kIconSize},
          {kIconSize, 40});
    engine::GameObject* cta = Node("cta", card->transform(), {1, 0}, {1, 0}, {-kPad, kPad}, kCtaSize);
    cta->AddComponent<engine::Image>()->color = kCtaBack;
    auto* button = cta->AddComponent<engine::Button>();
    // The id is copied because c refers into the plugin's list, which may change before a click.
    // The listener uses the plugin pointer only while this canvas exists and is still attached to
    // that same plugin.
    int id = c.id;
    LocalNativeAdPlugin* plugin = plugin_;
    engine::Ref<NativeAdCards> self(this);
    button->onClick.AddListener([self, plugin, id] {
      if (self && self->plugin_ == plugin) plugin->performClickNativeAd(id);
    });
    engine::GameObject* ctaText = Node("text", cta->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kCtaSize);
    auto* t = ctaText->AddComponent<engine::Text>();
    t->text = ad.cta;
    t->fontSize = kSmallFontSize;
    // The caption covers the whole button, so it must not take the clicks meant for it.
    t->raycastTarget = false;
    cards_.push_back(card);
  }
}

}  // namespace sdk
