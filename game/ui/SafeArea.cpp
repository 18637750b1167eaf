/*
 * Turns the safe area, less the banner's strip, into anchors given as fractions of the screen
 * height; OnEnable and Update share Refresh, which compares against the stored area and
 * orientation before touching the panel.
 */
#include "game/ui/SafeArea.h"

#include "engine/core/GameObject.h"

namespace game {
namespace {

bool SameRect(const engine::Rect& a, const engine::Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void SafeArea::OnEnable() {
  panel = dynamic_cast<engine::RectTransform*>(transform());
  Refresh();
}

void SafeArea::Update() { Refresh(); }

void SafeArea::Refresh() {
  const auto screenWidth = static_cast<float>(engine::Screen::width);
  const auto screenHeight = static_cast<float>(engine::Screen::height);
  if (isBannerShown && isBannerShown()) {
    const float banner = screenWidth / num;
    // Raising the bottom and shortening the height by the same amount keeps the top edge in place.
    // At 1200 pixels wide and num 6, an area from 0 to 2400 becomes one from 200 to 2400.
    lastOffsetArea = {0, banner, 0, -banner};
  } else {
    lastOffsetArea = {};
  }
  const engine::Rect& safe = engine::Screen::safeArea;
  const engine::Rect wanted{safe.x + lastOffsetArea.x, safe.y + lastOffsetArea.y, safe.width + lastOffsetArea.width,
                            safe.height + lastOffsetArea.height};
  if (SameRect(wanted, lastSafeArea) && engine::Screen::orientation == lastScreenOrientation) return;
  lastSafeArea = wanted;
  lastScreenOrientation = engine::Screen::orientation;
  if (!panel || screenHeight <= 0) return;
  panel->anchorMin.SetY(wanted.y / screenHeight);
  panel->anchorMax.SetY((wanted.y + wanted.height) / screenHeight);
}

}  // namespace game
