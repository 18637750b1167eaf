/*
 * Builds the pieces the event panels are put together from: the veiled frame with its title, the
 * close button, the scaled row list, the standing figure and the row itself. The frame comes
 * first, because the title and the close button are placed from its size and the list hangs from
 * it. A row is returned as a set of pointers into its tree, which the caller copies into its own
 * row component. Nothing is kept between calls.
 */
#include "game/scenes/EventRowBuilder.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/scenes/UiBuild.h"

namespace game {
namespace {
using engine::Vec2;
// A row: the description across the top left, the bar under it, the reward at the top right
// and the row's button under the reward.
constexpr Vec2 kDetailPosition{-140, 52};
// Spans x from -420 to 140, which leaves 70 before the reward box starts at 210.
constexpr Vec2 kDetailSize{560, 80};
constexpr int kDetailFontSize = 40;
constexpr Vec2 kBarPosition{-160, -40};
constexpr int kBarFontSize = 28;
constexpr engine::Color kBarTextColor{1, 1, 1, 1};
constexpr Vec2 kRewardPosition{300, 52};
constexpr Vec2 kRewardSize{180, 80};
constexpr Vec2 kCoinPosition{-50, 0};
constexpr Vec2 kAmountPosition{35, 0};
// Runs from -20 to 90 inside the reward box, so its right edge meets the box's own.
constexpr Vec2 kAmountSize{110, 80};
constexpr int kAmountFontSize = 40;
constexpr float kGiftScale = 0.8f;
constexpr Vec2 kIconSize{110, 110};
constexpr Vec2 kButtonPosition{300, -48};
constexpr int kButtonFontSize = 40;
constexpr engine::Color kButtonTextColor{1, 1, 1, 1};
constexpr float kButtonCheckScale = 0.9f;
// The panel: a veil over the game, the frame in the middle and the title in its header band.
constexpr engine::Color kVeilColor{0, 0, 0, 0.65f};
// A seasonal track's rows: a list under the frame's header, scaled down to fit ten rows.
constexpr Vec2 kTrackRowsSize{900, 1440};
// Turns the 900 by 1440 list into 621 by 993.6 on the frame. Ten rows with nine gaps of 6 fit if a
// row is at most 138.6 tall before scaling.
constexpr float kTrackRowsScale = 0.69f;
// Keeps the list's top edge 180 above the frame's centre whatever the size or scale: 180 - 993.6 /
// 2 gives a centre at -316.8.
constexpr Vec2 kTrackRowsPosition{0, 180 - kTrackRowsSize.y* kTrackRowsScale / 2};
constexpr float kTrackRowSpacing = 6;
/// The title sits this far below the frame's top edge.
constexpr float kTitleDrop = 92;
constexpr Vec2 kTitleSize{700, 110};
constexpr int kTitleFontSize = 64;

// The cast is unchecked, so the component must sit on an object whose transform is a
// RectTransform.
engine::RectTransform* RectOf(engine::Component* c) { return static_cast<engine::RectTransform*>(c->transform()); }

void Place(engine::Component* c, Vec2 position) { RectOf(c)->anchoredPosition = position; }

/// The close button sits on the frame's top-right corner.
constexpr Vec2 kCloseInset{-20, -20};
constexpr const char* kFigureSkeleton = "watcher";
constexpr const char* kFigureRest = "idle";

}  // namespace

engine::SkeletonGraphic* BuildEventFigure(engine::Transform* parent, Vec2 position, float scale) {
  engine::RectTransform* figure = ui_build::Rect("skeDog", parent, {});
  figure->anchoredPosition = position;
  figure->SetLocalScale({scale, scale, 1});
  auto* graphic = figure->gameObject()->AddComponent<engine::SkeletonGraphic>();
  graphic->skeletonName = kFigureSkeleton;
  graphic->initialAnimation = kFigureRest;
  return graphic;
}

engine::RectTransform* BuildTrackRowList(engine::RectTransform* frame) {
  engine::RectTransform* rows = ui_build::Rect("eventTranform", frame, kTrackRowsSize);
  rows->anchoredPosition = kTrackRowsPosition;
  // The scale sits on the list, so rows put under it shrink with it and need no scale of their
  // own.
  rows->SetLocalScale({kTrackRowsScale, kTrackRowsScale, 1});
  auto* layout = rows->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = kTrackRowSpacing;
  layout->childAlignment = engine::TextAlign::UpperCenter;
  return rows;
}

engine::Button* BuildEventCloseBtn(engine::RectTransform* frame) {
  engine::Image* close = ui_build::Picture("closeBtn", frame, "EventPanel/closeBtn");
  // Half the frame's size leads from its centre to the top-right corner, and the inset pulls back
  // 20 each way. A 1000 by 1400 frame would put the button at {480, 680}.
  Place(close, frame->sizeDelta / 2 + kCloseInset);
  close->raycastTarget = true;
  return close->gameObject()->AddComponent<engine::Button>();
}

engine::Button* BuildEventButton(const std::string& name, engine::Transform* parent, const char* sprite,
                                 const std::string& label, Vec2 position) {
  engine::Image* image = ui_build::Picture(name, parent, sprite);
  Place(image, position);
  image->raycastTarget = true;
  ui_build::Label("label", image->transform(), label, kButtonFontSize, kButtonTextColor);
  return image->gameObject()->AddComponent<engine::Button>();
}

// The background picture is the row's root and all the other parts hang below it, so switching the
// root off hides the whole row. Row, highlight and bar art come from `folder`; the coin, gift,
// buttons and check come from "EventPanel" for every caller.
EventRowParts BuildEventRow(const std::string& name, engine::Transform* parent, const std::string& folder,
                            engine::Color textColor, RowReward reward) {
  EventRowParts row;
  engine::Image* background = ui_build::Picture(name, parent, (folder + "/row").c_str());
  row.root = RectOf(background);
  // Only looked up here: the row starts on its plain background, and swapping in the highlight is
  // left to the row component.
  row.highlight = engine::SpriteRegistry::Get(folder + "/rowHighlight");
  engine::Transform* t = row.root;

  engine::RectTransform* detail = ui_build::Rect("detail", t, kDetailSize);
  detail->anchoredPosition = kDetailPosition;
  row.detailTxt = ui_build::Label("detailTxt", detail, "", kDetailFontSize, textColor);
  row.detailTxt->alignment = engine::TextAlign::MiddleLeft;
  row.detailTxt->resizeTextForBestFit = true;

  engine::Image* barBg = ui_build::Picture("barBg", t, (folder + "/barBg").c_str());
  Place(barBg, kBarPosition);
  row.processBar = ui_build::Picture("processBar", barBg->transform(), (folder + "/barFill").c_str());
  // As a filled image the bar shows progress through fillAmount, from 0 to 1, without changing its
  // rect.
  row.processBar->type = engine::ImageType::Filled;
  row.processBar->fillMethod = engine::FillMethod::Horizontal;
  row.processBar->fillAmount = 0;
  row.fillAmountTxt = ui_build::Label("fillAmountTxt", barBg->transform(), "0/0", kBarFontSize, kBarTextColor);

  engine::RectTransform* gold = ui_build::Rect("reward", t, kRewardSize);
  gold->anchoredPosition = kRewardPosition;
  Place(ui_build::Picture("coin", gold, "EventPanel/coin"), kCoinPosition);
  // The amount's parent is the holder of the gold icon: hiding it hides both.
  engine::RectTransform* amount = ui_build::Rect("amountCoin", gold, kAmountSize);
  amount->anchoredPosition = kAmountPosition;
  // The text goes straight onto this rect, not into a label below it, so that one step up from
  // amountCoin is the holder.
  row.amountCoin = amount->gameObject()->AddComponent<engine::Text>();
  row.amountCoin->text = "0";
  row.amountCoin->fontSize = kAmountFontSize;
  row.amountCoin->color = textColor;
  row.amountCoin->raycastTarget = false;
  row.amountCoin->alignment = engine::TextAlign::MiddleLeft;

  // Just one of giftBoxIcon and icon is set and the other stays null, so the caller must pass the
  // reward kind its component expects. Either one shares the gold's position and starts hidden
  // while the gold shows, so showing it means hiding the gold.
  if (reward == RowReward::GoldOrGift) {
    engine::Image* gift = ui_build::Picture("giftBoxIcon", t, "EventPanel/gift");
    Place(gift, kRewardPosition);
    gift->transform()->SetLocalScale({kGiftScale, kGiftScale, 1});
    row.giftBoxIcon = gift->gameObject();
    row.giftBoxIcon->SetActive(false);
  } else {
    engine::RectTransform* iconRect = ui_build::Rect("icon", t, kIconSize);
    iconRect->anchoredPosition = kRewardPosition;
    row.icon = iconRect->gameObject()->AddComponent<engine::Image>();
    row.icon->raycastTarget = false;
    row.icon->gameObject()->SetActive(false);
  }

  // The go button, the claim button and the check lie on the same spot. Only the go button starts
  // active, and whoever shows another must hide the one before.
  row.goBtn = BuildEventButton("goBtn", t, "EventPanel/goBtn", "Go", kButtonPosition);
  row.claimBtn = BuildEventButton("claimBtn", t, "EventPanel/claimBtn", "Claim", kButtonPosition);
  row.claimBtn->gameObject()->SetActive(false);
  engine::Image* check = ui_build::Picture("checkIcon", t, "EventPanel/check");
  Place(check, kButtonPosition);
  check->transform()->SetLocalScale({kButtonCheckScale, kButtonCheckScale, 1});
  row.checkIcon = check->gameObject();
  row.checkIcon->SetActive(false);
  return row;
}

engine::RectTransform* BuildEventFrame(engine::RectTransform* root, const std::string& folder, const std::string& title,
                                       engine::Color titleColor) {
  auto* veil = root->gameObject()->AddComponent<engine::Image>();
  veil->color = kVeilColor;
  // The veil takes every touch that misses the frame's buttons: the game under it stays still.
  veil->raycastTarget = true;
  engine::Image* frame = ui_build::Picture("frame", root, (folder + "/frame").c_str());
  engine::RectTransform* frameRect = RectOf(frame);
  engine::RectTransform* titleRect = ui_build::Rect("title", frameRect, kTitleSize);
  // Half the frame's height is its top edge, so this relies on Picture having sized the frame
  // already. A frame 1400 tall would put the title at 700 - 92 = 608.
  titleRect->anchoredPosition = {0, frameRect->sizeDelta.y / 2 - kTitleDrop};
  ui_build::Label("titleTxt", titleRect, title, kTitleFontSize, titleColor);
  return frameRect;
}

}  // namespace game
