/*
 * Builds the Christmas event panel from code and hands its parts to the ChristmasEventPanel
 * component through that component's fields. The shared event builders supply the frame, close
 * button, figure and track rows, while BuildPack makes each of the two packs. A pack is split
 * between two parents: its picture and name lie on the scaled plate, its button and check directly
 * in the frame. Positions on the plate must therefore be converted before they can be used in the
 * frame.
 */
#include "game/scenes/ChristmasEventPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/EventRowBuilder.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/ChristmasEventPanel.h"

namespace game {
namespace {
using engine::Vec2;
constexpr const char* kFolder = "ChristmasEvent";
constexpr const char* kTitle = "Christmas Event";
constexpr engine::Color kTitleColor{1, 1, 1, 1};
constexpr engine::Color kRowTextColor{0.12f, 0.25f, 0.16f, 1};
// Under the header: the watcher on the left, the two packs on a snowy plate on the right, each
// with its button (or check) below.
constexpr Vec2 kFigurePosition{-280, 230};
constexpr float kFigureScale = 0.85f;
constexpr Vec2 kPlatePosition{180, 480};
constexpr float kPlateScale = 0.85f;
// Applies to the button alone; the check that takes its place keeps its full size.
constexpr float kButtonScale = 0.85f;
constexpr float kPackScale = 0.6f;
constexpr Vec2 kFreePackPosition{-120, 20};
constexpr Vec2 kChristmasPackPosition{125, 20};
constexpr Vec2 kPackNameOffset{0, -115};
constexpr Vec2 kPackNameSize{220, 50};
constexpr int kPackNameFontSize = 34;
constexpr engine::Color kPackNameColor{0.12f, 0.25f, 0.16f, 1};
// Measured in the frame, not on the plate: the buttons lie 230 below the plate's centre at 480.
constexpr float kButtonY = 250;
// Measured from the centre of the free pack's button and scaled with it: 85 to the right becomes
// 72.25 in the frame.
constexpr Vec2 kAdMarkPosition{85, 30};
/// The frame stands a little above the middle, clear of the banner along the bottom edge.
constexpr float kFrameY = 40;
/// The rows' top edge is at 180 in the frame: the rectangle's centre lies half its scaled
/// height below.

struct PackParts {
  engine::Transform* picture;
  engine::Button* button;
  engine::GameObject* check;
};

// Builds one pack and returns the parts the panel has to keep. `position` is in the plate's own
// units, from its centre, and `name` is the prefix for the names of the label, button and check
// objects.
PackParts BuildPack(const char* name, engine::RectTransform* plate, engine::RectTransform* frame, const char* sprite,
                    Vec2 position, const char* title, const char* buttonLabel) {
  engine::Image* picture = ui_build::Picture(name, plate, sprite);
  auto* rect = static_cast<engine::RectTransform*>(picture->transform());
  rect->anchoredPosition = position;
  // The plate's scale applies on top of this one, so the picture appears at 0.6 x 0.85 = 0.51 of
  // its size.
  rect->SetLocalScale({kPackScale, kPackScale, 1});
  engine::RectTransform* label = ui_build::Rect(std::string(name) + "Name", plate, kPackNameSize);
  // The label is a child of the plate rather than of the picture, so the picture's 0.6 does not
  // shrink its text.
  label->anchoredPosition = position + kPackNameOffset;
  ui_build::Label("nameTxt", label, title, kPackNameFontSize, kPackNameColor);
  // Converts the pack's x from plate units to frame units, to keep the button under its picture.
  // The free pack gives 180 - 120 x 0.85 = 78, the Christmas pack 180 + 125 x 0.85 = 286.25.
  // Moving or scaling the plate moves the buttons along in x, but their height is fixed by
  // kButtonY.
  const Vec2 buttonPosition{kPlatePosition.x + position.x * kPlateScale, kButtonY};
  engine::Button* button =
      BuildEventButton(std::string(name) + "Btn", frame, "EventPanel/claimBtn", buttonLabel, buttonPosition);
  button->transform()->SetLocalScale({kButtonScale, kButtonScale, 1});
  engine::Image* check = ui_build::Picture(std::string(name) + "Check", frame, "EventPanel/check");
  // The check shares the button's position because it stands in for the button, so it starts
  // hidden.
  static_cast<engine::RectTransform*>(check->transform())->anchoredPosition = buttonPosition;
  check->gameObject()->SetActive(false);
  return {rect, button, check->gameObject()};
}

}  // namespace

ChristmasEventPanel* BuildChristmasEventPanel(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("christmasEventPanel", parent);
  engine::RectTransform* frame = BuildEventFrame(root, kFolder, kTitle, kTitleColor);
  frame->anchoredPosition = {0, kFrameY};
  auto* panel = root->gameObject()->AddComponent<ChristmasEventPanel>(services);
  panel->closeBtn = BuildEventCloseBtn(frame);
  panel->skeDog = BuildEventFigure(frame, kFigurePosition, kFigureScale);

  engine::Image* plateImage = ui_build::Picture("packs", frame, "ChristmasEvent/packPlate");
  auto* plate = static_cast<engine::RectTransform*>(plateImage->transform());
  plate->anchoredPosition = kPlatePosition;
  plate->SetLocalScale({kPlateScale, kPlateScale, 1});
  PackParts free =
      BuildPack("christmasFreePack", plate, frame, "ChristmasEvent/freePack", kFreePackPosition, "Free Pack", "Free");
  // The free pack is paid by a rewarded ad: its button carries the ad mark.
  static_cast<engine::RectTransform*>(
      ui_build::Picture("adMark", free.button->transform(), "EventPanel/adMark")->transform())
      ->anchoredPosition = kAdMarkPosition;
  panel->packFreeAnim = free.picture;
  panel->christmasFreePackBtn = free.button;
  panel->packFreecheck = free.check;
  PackParts christmas = BuildPack("christmasPack", plate, frame, "ChristmasEvent/pack", kChristmasPackPosition,
                                  "Christmas Pack", "Claim");
  panel->packAnim = christmas.picture;
  panel->christmasPackBtn = christmas.button;
  panel->packheck = christmas.check;

  // The rows are built after the component exists, because the builder takes the panel itself.
  BuildTrackRows<ChristmasEventUI>(panel, frame, kFolder, kRowTextColor, services);

  root->gameObject()->SetActive(false);
  return panel;
}

}  // namespace game
