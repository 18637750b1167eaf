/*
 * Sets the emitter's scale once, from the screen height on waking; later height changes are not
 * followed.
 */
#include "game/ui/UIParticleController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiParticleSystem.h"

namespace game {

void UIParticleController::Awake() {
  if (auto* emitter = GetComponent<engine::UiParticleSystem>())
    emitter->scale = static_cast<float>(ScaleForScreen(engine::Screen::height));
}

}  // namespace game
