#include "game/scenes/RewardPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/RewardPanel.h"

namespace game {
namespace {
using engine::Vec2;
// Reward panel: a dark veil, a card with a ribbon title at its top, the item's picture on a glow
// in the middle with its name below, the claim button (with the ad mark at its left end) and the
// decline link under the card. The buttons are the panel's own children, so scripts reach them
// as rewardPanel/claimBtn.
constexpr engine::Color kVeilColor{0.05f, 0.03f, 0.1f, 0.8f};
constexpr engine::Color kLightText{1, 1, 1, 1};
constexpr engine::Color kDarkText{0.23f, 0.16f, 0.31f, 1};
constexpr engine::Color kFaintText{1, 1, 1, 0.75f};
constexpr Vec2 kCardPosition{0, 60};
constexpr Vec2 kTitlePosition{0, 420};
constexpr int kTitleFontSize = 64;
constexpr const char* kTitleText = "NEW ITEM";
constexpr Vec2 kGlowPosition{0, 90};
constexpr Vec2 kIconPosition{0, 90};
constexpr float kIconScale = 1.4f;
constexpr Vec2 kNameSize{700, 100};
constexpr Vec2 kNamePosition{0, -180};
constexpr int kNameFontSize = 66;
constexpr Vec2 kClaimPosition{0, -270};
constexpr int kClaimFontSize = 60;
constexpr const char* kClaimText = "CLAIM";
constexpr Vec2 kAdMarkPosition{-150, 0};
constexpr Vec2 kNoThanksPosition{0, -560};
constexpr int kNoThanksFontSize = 46;
constexpr const char* kNoThanksText = "No, thanks";

}  // namespace

RewardPanel* BuildRewardPanel(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("rewardPanel", parent);
  engine::GameObject* go = root->gameObject();
  go->SetActive(false);
  ui_build::Veil(go, kVeilColor);
  auto* panel = go->AddComponent<RewardPanel>(services);

  engine::Image* card = ui_build::Picture("card", root, "Reward/card");
  auto* cardRect = static_cast<engine::RectTransform*>(card->transform());
  cardRect->anchoredPosition = kCardPosition;

  engine::Image* ribbon = ui_build::Picture("title", cardRect, "Reward/ribbon");
  static_cast<engine::RectTransform*>(ribbon->transform())->anchoredPosition = kTitlePosition;
  ui_build::Label("Text", ribbon->transform(), kTitleText, kTitleFontSize, kLightText);
  panel->title = ribbon->gameObject();

  engine::Image* glow = ui_build::Picture("glow", cardRect, "Reward/glow");
  static_cast<engine::RectTransform*>(glow->transform())->anchoredPosition = kGlowPosition;
  engine::Image* icon = ui_build::Picture("rewardIcon", cardRect, "IconShop/cat_1");
  icon->transform()->SetLocalScale({kIconScale, kIconScale, 1});
  static_cast<engine::RectTransform*>(icon->transform())->anchoredPosition = kIconPosition;
  panel->rewardIcon = icon;

  engine::RectTransform* nameRect = ui_build::Rect("nameBox", cardRect, kNameSize);
  nameRect->anchoredPosition = kNamePosition;
  panel->nameTxt = ui_build::Label("nameTxt", nameRect, "", kNameFontSize, kDarkText);
  panel->nameTxt->resizeTextForBestFit = true;

  panel->claimBtn = ui_build::PictureButton("claimBtn", root, "Reward/claimBtn", kClaimPosition, kClaimText,
                                            kClaimFontSize, kLightText);
  // The ad mark is the claim button's last child.
  engine::Image* adMark = ui_build::Picture("adMark", panel->claimBtn->transform(), "Reward/adMark");
  static_cast<engine::RectTransform*>(adMark->transform())->anchoredPosition = kAdMarkPosition;

  panel->noThanksBtn = ui_build::PictureButton("noThanksBtn", root, "Reward/noThanks", kNoThanksPosition, kNoThanksText,
                                               kNoThanksFontSize, kFaintText);
  panel->noThanksBtn->gameObject()->SetActive(false);

  return panel;
}
}  // namespace game
