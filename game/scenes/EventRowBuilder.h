#pragma once
// The row template the three event panels share: a description, a progress bar with its
// "n/m" text, the reward (gold amount, gift or item icon) and, in one place, the go button, the
// claim button or the check.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"

namespace engine {
class SkeletonGraphic;
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct InterfaceServices;

struct EventRowParts {
  engine::RectTransform* root = nullptr;
  engine::Text* detailTxt = nullptr;
  engine::Text* fillAmountTxt = nullptr;
  engine::Image* processBar = nullptr;
  engine::Button* claimBtn = nullptr;
  engine::Button* goBtn = nullptr;
  engine::GameObject* checkIcon = nullptr;
  engine::GameObject* giftBoxIcon = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* amountCoin = nullptr;
  /// The complete-all row's background.
  engine::SpritePtr highlight;
};

/// What a row can pay besides gold: the missions' gift (the complete-all row) or an item.
enum class RowReward { GoldOrGift, GoldOrItem };

/// A row under `parent` with the row, highlight and bar art of the sprite folder `folder`, its
/// texts in `textColor`.
EventRowParts BuildEventRow(const std::string& name, engine::Transform* parent, const std::string& folder,
                            engine::Color textColor, RowReward reward);

/// A pill button of the event panels ("EventPanel/claimBtn" or "EventPanel/goBtn") with a label.
engine::Button* BuildEventButton(const std::string& name, engine::Transform* parent, const char* sprite,
                                 const std::string& label, engine::Vec2 position);

/// The dimmed veil, the frame and the title every event panel opens with; returns the frame.
engine::RectTransform* BuildEventFrame(engine::RectTransform* root, const std::string& folder, const std::string& title,
                                       engine::Color titleColor);

/// Hands the parts to a seasonal row component (Halloween or Christmas).
template <class Row>
void AssignSeasonalRow(Row* row, const EventRowParts& parts) {
  row->detailTxt = parts.detailTxt;
  row->fillAmountTxt = parts.fillAmountTxt;
  row->processBar = parts.processBar;
  row->claimBtn = parts.claimBtn;
  row->goBtn = parts.goBtn;
  row->checkIcon = parts.checkIcon;
  row->icon = parts.icon;
  row->amountCoin = parts.amountCoin;
  row->popupHighlighImg = parts.highlight;
}

/// The list a seasonal track's rows lay out in, under the frame's header.
engine::RectTransform* BuildTrackRowList(engine::RectTransform* frame);

/// A seasonal panel's row list and its inactive template row, set on `panel` (its
/// `eventTranform` and `eventPrefab`).
template <class Row, class Panel>
void BuildTrackRows(Panel* panel, engine::RectTransform* frame, const std::string& folder, engine::Color textColor,
                    const InterfaceServices& services) {
  panel->eventTranform = BuildTrackRowList(frame);
  EventRowParts parts = BuildEventRow("eventPrefab", frame, folder, textColor, RowReward::GoldOrItem);
  auto* prefab = parts.root->gameObject()->template AddComponent<Row>(services);
  AssignSeasonalRow(prefab, parts);
  prefab->panel = panel;
  parts.root->gameObject()->SetActive(false);
  panel->eventPrefab = prefab;
}

/// The watcher standing in a seasonal panel, at `position` (its feet) and `scale`; the panel
/// dresses it when it first opens.
engine::SkeletonGraphic* BuildEventFigure(engine::Transform* parent, engine::Vec2 position, float scale);

/// A seasonal panel's close button on the frame's top-right corner.
engine::Button* BuildEventCloseBtn(engine::RectTransform* frame);

}  // namespace game
