#pragma once
// The daily rewards popup: a framed list of one row per daily-login item and a confirm button.

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

class DailyRewardPopup;
struct InterfaceServices;

/// What both daily popups open with: a hidden root `name` under `parent` whose veil takes the
/// pointer, and on it a frame of `frameSprite` with the title ribbon reading `title`, `titleLift`
/// above the frame's top edge. Returns the frame; its parent is the root.
engine::Image* BuildDailyFrame(engine::Transform* parent, const char* name, const char* frameSprite, const char* title,
                               float titleLift);

/// Builds the popup (hidden) under `parent`.
DailyRewardPopup* BuildDailyRewardPopup(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
