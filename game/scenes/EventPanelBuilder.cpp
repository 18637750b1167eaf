/*
 * Assembles the missions panel as a tree of UI objects and wires the pieces into an EventPanel
 * component. The shared event builders make the frame, the close button and one row; the code here
 * adds the list and binds the row's parts to an EventUI template. The root is switched off last,
 * so the caller gets a finished but hidden panel.
 */
#include "game/scenes/EventPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/scenes/EventRowBuilder.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/EventPanel.h"

namespace game {
namespace {
using engine::Vec2;
constexpr const char* kFolder = "EventPanel";
constexpr const char* kTitle = "Missions";
constexpr engine::Color kTitleColor{1, 1, 1, 1};
constexpr engine::Color kRowTextColor{0.2f, 0.15f, 0.3f, 1};
/// The rows fill the frame under its header band.
constexpr Vec2 kRowsPosition{0, -100};
// Centred 100 below the frame's centre, the list runs from 405 above it to 605 below.
constexpr Vec2 kRowsSize{900, 1010};
constexpr float kRowSpacing = 30;
}  // namespace

EventPanel* BuildEventPanel(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("eventPanel", parent);
  engine::RectTransform* frame = BuildEventFrame(root, kFolder, kTitle, kTitleColor);
  auto* panel = root->gameObject()->AddComponent<EventPanel>(services);

  panel->closeBtn = BuildEventCloseBtn(frame);

  engine::RectTransform* rows = ui_build::Rect("eventTranform", frame, kRowsSize);
  rows->anchoredPosition = kRowsPosition;
  auto* layout = rows->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = kRowSpacing;
  layout->childAlignment = engine::TextAlign::UpperCenter;
  panel->eventTranform = rows;

  // The template hangs from the frame, not from the list, so the layout group gives it no slot.
  // With GoldOrGift the parts' icon stays null, so there is none to hand on.
  EventRowParts row = BuildEventRow("eventPrefab", frame, kFolder, kRowTextColor, RowReward::GoldOrGift);
  auto* prefab = row.root->gameObject()->AddComponent<EventUI>(services);
  prefab->detailTxt = row.detailTxt;
  prefab->fillAmountTxt = row.fillAmountTxt;
  prefab->processBar = row.processBar;
  prefab->claimBtn = row.claimBtn;
  prefab->goBtn = row.goBtn;
  prefab->checkIcon = row.checkIcon;
  prefab->giftBoxIcon = row.giftBoxIcon;
  prefab->amountCoin = row.amountCoin;
  prefab->popupHighlighImg = row.highlight;
  row.root->gameObject()->SetActive(false);
  prefab->panel = panel;
  panel->eventPrefab = prefab;

  root->gameObject()->SetActive(false);
  return panel;
}

}  // namespace game
