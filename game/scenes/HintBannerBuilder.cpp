#include "game/scenes/HintBannerBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/HintBanner.h"

namespace game {
namespace {
using engine::Vec2;

// The same plate as the level's lesson, one line high.
constexpr Vec2 kPlateSize{1000, 110};
constexpr engine::Color kPlateColor{0.1f, 0.08f, 0.14f, 0.8f};
constexpr int kFontSize = 46;
constexpr float kOutlineWidth = 4;
}  // namespace

void BuildHintBanner(engine::Transform* parent) {
  engine::RectTransform* holder = ui_build::Stretched("hintBanner", parent);
  auto* banner = holder->gameObject()->AddComponent<HintBanner>();
  engine::RectTransform* plate = ui_build::Rect("plate", holder, kPlateSize);
  auto* backing = plate->gameObject()->AddComponent<engine::Image>();
  backing->color = kPlateColor;
  backing->raycastTarget = false;
  engine::RectTransform* lineRect = ui_build::Rect("line", plate, kPlateSize);
  auto* line = lineRect->gameObject()->AddComponent<engine::Text>();
  line->fontSize = kFontSize;
  line->outlineWidth = kOutlineWidth;
  line->resizeTextForBestFit = true;
  line->raycastTarget = false;
  plate->gameObject()->SetActive(false);
  banner->plate = plate;
  banner->line = line;
}

}  // namespace game
