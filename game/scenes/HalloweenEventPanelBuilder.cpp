#include "game/scenes/HalloweenEventPanelBuilder.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/EventRowBuilder.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/HalloweenEventPanel.h"

namespace game {
namespace {
using engine::Vec2;
constexpr const char* kFolder = "HalloweenEvent";
constexpr const char* kTitle = "Halloween Event";
constexpr engine::Color kTitleColor{0.16f, 0.07f, 0.22f, 1};
constexpr engine::Color kRowTextColor{1, 1, 1, 1};
// Under the header: the watcher on the left, the pack on its plate on the right with its claim
// button (or check) below, its caption between the two, clear of the ring; the rows fill the
// rest of the frame.
constexpr Vec2 kFigurePosition{-240, 230};
constexpr float kFigureScale = 0.85f;
constexpr Vec2 kPlatePosition{200, 470};
constexpr float kPlateScale = 0.7f;
constexpr float kPackScale = 1.4f;
constexpr Vec2 kPackPosition{0, -20};
constexpr Vec2 kPackBtnPosition{200, 234};
constexpr Vec2 kPackNamePosition{0, -224};
constexpr Vec2 kPackNameSize{400, 60};
constexpr int kPackNameFontSize = 34;
constexpr engine::Color kPackNameColor{1, 0.82f, 0.55f, 1};
/// The frame stands a little above the middle, clear of the banner along the bottom edge.
constexpr float kFrameY = 40;
/// The rows' top edge is at 180 in the frame: the rectangle's centre lies half its scaled
/// height below.
}  // namespace

HalloweenEventPanel* BuildHalloweenEventPanel(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("halloweenEventPanel", parent);
  engine::RectTransform* frame = BuildEventFrame(root, kFolder, kTitle, kTitleColor);
  frame->anchoredPosition = {0, kFrameY};
  auto* panel = root->gameObject()->AddComponent<HalloweenEventPanel>(services);
  panel->closeBtn = BuildEventCloseBtn(frame);
  panel->skeDog = BuildEventFigure(frame, kFigurePosition, kFigureScale);

  engine::Image* plate = ui_build::Picture("hlwPack", frame, "HalloweenEvent/packPlate");
  auto* plateRect = static_cast<engine::RectTransform*>(plate->transform());
  plateRect->anchoredPosition = kPlatePosition;
  plateRect->SetLocalScale({kPlateScale, kPlateScale, 1});
  engine::RectTransform* pack = ui_build::Rect("hlwPackAnim", plateRect, {});
  pack->anchoredPosition = kPackPosition;
  pack->SetLocalScale({kPackScale / kPlateScale, kPackScale / kPlateScale, 1});
  auto* packAnim = pack->gameObject()->AddComponent<engine::SkeletonGraphic>();
  packAnim->skeletonName = "hlw_pack";
  packAnim->initialAnimation = HalloweenEventPanel::kPackIdle;
  panel->hlwPackAnim = packAnim;
  engine::RectTransform* name = ui_build::Rect("packName", plateRect, kPackNameSize);
  name->anchoredPosition = kPackNamePosition;
  ui_build::Label("packNameTxt", name, "Halloween Pack", kPackNameFontSize, kPackNameColor);
  panel->hlwPackBtn = BuildEventButton("hlwPackBtn", frame, "EventPanel/claimBtn", "Claim", kPackBtnPosition);
  engine::Image* check = ui_build::Picture("hlwPackCheck", frame, "EventPanel/check");
  static_cast<engine::RectTransform*>(check->transform())->anchoredPosition = kPackBtnPosition;
  check->gameObject()->SetActive(false);
  panel->hlwPackCheck = check->gameObject();

  BuildTrackRows<HalloweenEventUI>(panel, frame, kFolder, kRowTextColor, services);

  root->gameObject()->SetActive(false);
  return panel;
}

}  // namespace game
