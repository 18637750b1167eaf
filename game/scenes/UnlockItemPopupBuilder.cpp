/*
 * Builds the hidden popup that shows a won item: a veil and a heading, a group with the item's
 * glow, picture and name, and a gift with its confetti. BuildUnlockItemPopup adds UnlockItemPopup
 * to the root early and fills its pointers as the parts are made. The gift and the item group are
 * both left active here, so only the root's own state hides them until the popup is opened.
 */
#include "game/scenes/UnlockItemPopupBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/ConfettiBuilder.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/UnlockItemPopup.h"

namespace game {
namespace {
using engine::Vec2;
// Unlock popup: a dark veil and a heading; the gift bursts open in confetti in the middle, then
// the item's picture shows on a glow with its name under it.
constexpr engine::Color kVeilColor{0.05f, 0.03f, 0.1f, 0.85f};
constexpr engine::Color kLightText{1, 1, 1, 1};
constexpr Vec2 kHeadingPosition{0, 560};
constexpr Vec2 kHeadingSize{900, 140};
constexpr int kHeadingFontSize = 76;
constexpr const char* kHeadingText = "You got a new item!";
// Confetti, gift and item share the point {0, 60}, so the item appears where the gift was; move
// all three together.
constexpr Vec2 kEffectPosition{0, 60};
constexpr Vec2 kGiftPosition{0, 60};
constexpr float kIconScale = 1.8f;
constexpr Vec2 kIconPosition{0, 60};
constexpr Vec2 kNamePosition{0, -300};
constexpr Vec2 kNameSize{900, 120};
constexpr int kNameFontSize = 72;
/// The confetti lasts as long as the opening.
constexpr float kConfettiSeconds = UnlockItemPopup::kOpeningSeconds;

}  // namespace

UnlockItemPopup* BuildUnlockItemPopup(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("unlockItemPopup", parent);
  engine::GameObject* go = root->gameObject();
  go->SetActive(false);
  ui_build::Veil(go, kVeilColor);
  auto* popup = go->AddComponent<UnlockItemPopup>(services);

  engine::RectTransform* heading = ui_build::Rect("heading", root, kHeadingSize);
  heading->anchoredPosition = kHeadingPosition;
  ui_build::Label("Text", heading, kHeadingText, kHeadingFontSize, kLightText);

  // One parent for glow, picture and name, so the popup can switch them together. It has zero size
  // at the root's centre, so its children's positions are measured from there, like the heading's.
  engine::RectTransform* iconGo = ui_build::Rect("iconGo", root, {});
  popup->iconGo = iconGo->gameObject();
  engine::Image* glow = ui_build::Picture("glow", iconGo, "Reward/glow");
  static_cast<engine::RectTransform*>(glow->transform())->anchoredPosition = kIconPosition;
  engine::Image* icon = ui_build::Picture("itemIcon", iconGo, "IconShop/cat_1");
  // On top of the native size Picture gives: a sprite 100 wide shows 180 wide.
  icon->transform()->SetLocalScale({kIconScale, kIconScale, 1});
  static_cast<engine::RectTransform*>(icon->transform())->anchoredPosition = kIconPosition;
  popup->itemIcon = icon;
  engine::RectTransform* nameRect = ui_build::Rect("nameBox", iconGo, kNameSize);
  nameRect->anchoredPosition = kNamePosition;
  popup->nameItemTxt = ui_build::Label("nameItemTxt", nameRect, "", kNameFontSize, kLightText);

  engine::Image* gift = ui_build::Picture("giftGo", root, "Reward/gift");
  static_cast<engine::RectTransform*>(gift->transform())->anchoredPosition = kGiftPosition;
  popup->giftGo = gift->gameObject();
  // The popup is given the particle component, not the object Confetti returns.
  popup->vfxOpenGift = ui_build::Confetti("vfxOpenGift", root, kEffectPosition, kConfettiSeconds, false)
                           ->GetComponent<engine::ParticleSystem>();

  return popup;
}
}  // namespace game
