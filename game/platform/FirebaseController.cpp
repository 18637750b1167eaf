/*
 * Begins the remote configuration sequence when the component starts.
 */
#include "game/platform/FirebaseController.h"

namespace game {

void FirebaseController::Start() { InitRemoteConfig(); }

}  // namespace game
