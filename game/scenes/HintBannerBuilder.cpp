/*
 * Hangs a text plate under a full-stretch holder and hands the plate and its text line to the
 * HintBanner component, which sits on the holder itself.
 */
#include "game/scenes/HintBannerBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/scenes/TextPlate.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/HintBanner.h"

namespace game {
namespace {
using engine::Vec2;

// The same plate as the level's lesson, one line high.
constexpr Vec2 kPlateSize{1000, 110};
constexpr int kFontSize = 46;
}  // namespace

void BuildHintBanner(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* holder = ui_build::Stretched("hintBanner", parent);
  auto* banner = holder->gameObject()->AddComponent<HintBanner>(services);
  engine::Text* line = BuildTextPlate("plate", holder, kPlateSize, kFontSize);
  line->resizeTextForBestFit = true;
  auto* plate = engine::RectTransform::Of(line->transform()->parent());
  // Only the plate is switched off; the holder stays active, so the banner component on it isn't
  // deactivated along with it.
  plate->gameObject()->SetActive(false);
  banner->plate = plate;
  banner->line = line;
}

}  // namespace game
