#include "game/scenes/ScreenCovers.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameplayController.h"
#include "game/objects/HiddenObject.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

constexpr const char* kNormalSkeleton = "screen_cover";
constexpr const char* kHalloweenSkeleton = "screen_cover_halloween";

engine::RectTransform* MakeStretched(const std::string& name, engine::Transform* parent) {
  auto* rt = static_cast<engine::RectTransform*>(
      engine::GameObject::CreateWith<engine::RectTransform>(name, parent)->transform());
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  return rt;
}

/// A cover over the whole canvas; its skeleton sits on a child drawn around the screen's centre,
/// so hiding the picture leaves the cover itself awake to watch the run.
HiddenObject* BuildCover(const std::string& name, const char* skeleton, engine::Transform* parent) {
  engine::RectTransform* cover = MakeStretched(name, parent);
  cover->gameObject()->AddComponent<engine::AudioSource>();
  engine::RectTransform* picture = MakeStretched(name + "Graphic", cover);
  auto* graphic = picture->gameObject()->AddComponent<engine::SkeletonGraphic>();
  graphic->skeletonName = skeleton;
  graphic->initialLoop = false;
  return cover->gameObject()->AddComponent<HiddenObject>();
}

}  // namespace

void BuildScreenCovers(engine::Transform* parent, const InterfaceServices& services) {
  UIController& ui = services.ui;
  ui.normalHiddenObject = BuildCover("normalHiddenObject", kNormalSkeleton, parent);
  ui.hlwHiddenObject = BuildCover("hlwHiddenObject", kHalloweenSkeleton, parent);
  // The road drives them: the gameplay controller holds them too.
  services.attempt.Scenery().SetScreenCovers(ui.normalHiddenObject.Get(), ui.hlwHiddenObject.Get());
}

}  // namespace game
