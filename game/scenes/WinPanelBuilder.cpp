#include "game/scenes/WinPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/ConfettiBuilder.h"
#include "game/scenes/NativeAdSlotBuilder.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/WinPanel.h"

namespace game {
namespace {
using engine::Vec2;

// Win panel: a veil over the won level, stopping short of the top bar so that the coins land on
// a bright counter, confetti falling from the top, and a card in the middle. The orange band at
// the card's top holds the title; below it the badge pops in, then the bar towards the next level
// item (its icon and name above the bar) takes its place; with no bar to fill the badge stays,
// over the line of a complete collection when that is why. The bonus button, then the plain one,
// close the card.
constexpr engine::Color kVeilColor{0, 0, 0, 0.55f};
/// The top bar's height: the veil leaves it uncovered.
constexpr float kTopbarClearance = 240;
constexpr Vec2 kConfettiPosition{0, 700};
constexpr float kConfettiSeconds = 2.5f;
constexpr engine::Color kTextColor{1, 1, 1, 1};
constexpr Vec2 kCardPosition{0, 60};
constexpr Vec2 kTitlePosition{0, 541};
constexpr Vec2 kTitleSize{820, 140};
constexpr int kTitleFontSize = 86;
constexpr const char* kTitleText = "Level complete!";
constexpr Vec2 kBadgePosition{0, 220};
constexpr Vec2 kProcessPosition{0, 170};
constexpr Vec2 kIconFramePosition{0, 170};
/// The item's icon keeps inside its round frame.
constexpr float kIconScale = 0.8f;
/// The item's name, between its frame and the bar.
constexpr Vec2 kItemNamePosition{0, 20};
constexpr Vec2 kItemNameSize{700, 64};
constexpr int kItemNameFontSize = 48;
constexpr Vec2 kBarPosition{0, -80};
/// With every level item owned, this line under the badge takes the bar's place.
constexpr Vec2 kCompleteLinePosition{0, -52};
constexpr Vec2 kCompleteLineSize{760, 56};
constexpr int kCompleteLineFontSize = 44;
constexpr const char* kCompleteLineText = "Collection complete!";
constexpr Vec2 kPercentSize{300, 60};
constexpr int kPercentFontSize = 44;
constexpr Vec2 kBonusBtnPosition{0, -200};
constexpr Vec2 kClaimBtnPosition{0, -390};
/// A claim button reads "Collect" over its coin and amount.
constexpr Vec2 kBtnWordPosition{0, 36};
constexpr Vec2 kBtnWordSize{380, 56};
constexpr int kBtnWordFontSize = 40;
constexpr const char* kBtnWord = "Collect";
constexpr Vec2 kBtnCoinPosition{-80, -20};
constexpr float kBtnCoinScale = 0.7f;
constexpr Vec2 kBtnAmountPosition{40, -20};
constexpr Vec2 kBtnAmountSize{180, 70};
constexpr int kBtnFontSize = 56;
constexpr Vec2 kAdMarkPosition{175, 58};
/// Under the card, above the banner.
constexpr Vec2 kNativeAdPosition{0, -662};

/// A claim button: its art, its word, a coin and the amount; the bonus one gets the ad mark last.
engine::Button* ClaimButton(const char* name, engine::Transform* parent, const char* sprite, Vec2 position) {
  engine::Image* art = ui_build::Picture(name, parent, sprite);
  static_cast<engine::RectTransform*>(art->transform())->anchoredPosition = position;
  art->raycastTarget = true;
  engine::Image* coin = ui_build::Picture("coin", art->transform(), "Gameplay/coin");
  coin->transform()->SetLocalScale({kBtnCoinScale, kBtnCoinScale, 1});
  static_cast<engine::RectTransform*>(coin->transform())->anchoredPosition = kBtnCoinPosition;
  engine::RectTransform* amount = ui_build::Rect("amountBox", art->transform(), kBtnAmountSize);
  amount->anchoredPosition = kBtnAmountPosition;
  engine::Text* label = ui_build::DisplayLabel("amountTxt", amount, "0", kBtnFontSize, kTextColor);
  label->resizeTextForBestFit = true;
  // After the amount: the panel writes the amount into the button's first text.
  engine::RectTransform* word = ui_build::Rect("wordBox", art->transform(), kBtnWordSize);
  word->anchoredPosition = kBtnWordPosition;
  ui_build::DisplayLabel("word", word, kBtnWord, kBtnWordFontSize, kTextColor);
  return art->gameObject()->AddComponent<engine::Button>();
}

}  // namespace

WinPanel* BuildWinPanel(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("winPanel", parent);
  engine::GameObject* go = root->gameObject();
  go->SetActive(false);
  engine::RectTransform* veilRect = ui_build::Stretched("veil", root);
  veilRect->SetOffsets({0, 0}, {0, -kTopbarClearance});
  ui_build::Veil(veilRect->gameObject(), kVeilColor);
  ui_build::Confetti("confetti", root, kConfettiPosition, kConfettiSeconds, true);

  engine::Image* card = ui_build::Picture("card", root, "WinPanel/card");
  static_cast<engine::RectTransform*>(card->transform())->anchoredPosition = kCardPosition;
  engine::RectTransform* titleRect = ui_build::Rect("title", root, kTitleSize);
  titleRect->anchoredPosition = kTitlePosition;
  ui_build::DisplayLabel("titleTxt", titleRect, kTitleText, kTitleFontSize, kTextColor)->resizeTextForBestFit = true;

  engine::Image* badge = ui_build::Picture("compteleIcon", root, "WinPanel/badge");
  static_cast<engine::RectTransform*>(badge->transform())->anchoredPosition = kBadgePosition;
  badge->gameObject()->SetActive(false);

  engine::RectTransform* process = ui_build::Rect("processGo", root, {});
  process->anchoredPosition = kProcessPosition;
  process->gameObject()->SetActive(false);
  engine::Image* frame = ui_build::Picture("iconFrame", process, "WinPanel/iconFrame");
  static_cast<engine::RectTransform*>(frame->transform())->anchoredPosition = kIconFramePosition;
  // Empty until the panel shows the next item's icon at its native size.
  auto* icon = ui_build::Rect("iconImg", frame->transform(), {})->gameObject()->AddComponent<engine::Image>();
  icon->raycastTarget = false;
  icon->transform()->SetLocalScale({kIconScale, kIconScale, 1});
  engine::RectTransform* nameRect = ui_build::Rect("itemName", process, kItemNameSize);
  nameRect->anchoredPosition = kItemNamePosition;
  engine::Text* itemName = ui_build::DisplayLabel("itemNameTxt", nameRect, "", kItemNameFontSize, kTextColor);
  itemName->resizeTextForBestFit = true;
  engine::Image* barBg = ui_build::Picture("barBg", process, "WinPanel/barBg");
  static_cast<engine::RectTransform*>(barBg->transform())->anchoredPosition = kBarPosition;
  engine::Image* bar = ui_build::Picture("processBar", barBg->transform(), "WinPanel/barFill");
  bar->type = engine::ImageType::Filled;
  bar->fillMethod = engine::FillMethod::Horizontal;
  bar->fillAmount = 0;
  engine::RectTransform* percentRect = ui_build::Rect("percent", barBg->transform(), kPercentSize);
  engine::Text* percent = ui_build::DisplayLabel("processPercentTxt", percentRect, "0 %", kPercentFontSize, kTextColor);

  engine::RectTransform* completeRect = ui_build::Rect("collectionComplete", root, kCompleteLineSize);
  completeRect->anchoredPosition = kCompleteLinePosition;
  completeRect->gameObject()->SetActive(false);
  ui_build::DisplayLabel("collectionCompleteTxt", completeRect, kCompleteLineText, kCompleteLineFontSize, kTextColor)
      ->resizeTextForBestFit = true;

  auto* panel = go->AddComponent<WinPanel>(services);
  panel->compteleIcon = badge->gameObject();
  panel->processGo = process->gameObject();
  panel->processBar = bar;
  panel->processPercentTxt = percent;
  panel->iconImg = icon;
  panel->itemNameTxt = itemName;
  panel->collectionCompleteGo = completeRect->gameObject();
  panel->claimBonusBtn = ClaimButton("claimBonusBtn", root, "WinPanel/claimBonusBtn", kBonusBtnPosition);
  engine::Image* adMark = ui_build::Picture("adMark", panel->claimBonusBtn->transform(), "WinPanel/adMark");
  static_cast<engine::RectTransform*>(adMark->transform())->anchoredPosition = kAdMarkPosition;
  panel->claimBtn = ClaimButton("claimBtn", root, "WinPanel/claimBtn", kClaimBtnPosition);
  panel->claimBonusBtn->gameObject()->SetActive(false);
  panel->claimBtn->gameObject()->SetActive(false);
  BuildNativeAdSlot(root, kNativeAdPosition);
  return panel;
}

}  // namespace game
