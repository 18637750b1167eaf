/*
 * Delivers named operations to the components of a scene object. SendMessage calls the receivers
 * at once. PostMessage queues a closure on the engine, which looks the object up by name when it
 * runs and then goes through SendMessage.
 */
#include "engine/core/Messages.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool SendMessage(GameObject* target, std::string_view method, const std::string& argument) {
  if (!target || !target->activeInHierarchy()) {
    Log::Errorf("SendMessage {}: the target object is missing or inactive", method);
    return false;
  }
  bool taken = false;
  for (const auto& c : target->components()) {
    auto* receiver = dynamic_cast<MessageReceiver*>(c.get());
    auto* behaviour = dynamic_cast<Behaviour*>(c.get());
    // A receiver that is not a Behaviour has no enabled state to check. OnMessage stands left of
    // ||, so later receivers are still called after one has taken the message.
    if (receiver && (!behaviour || behaviour->isActiveAndEnabled()))
      taken = receiver->OnMessage(method, argument) || taken;
  }
  if (!taken) Log::Errorf("SendMessage {} has no receiver on {}", method, target->name);
  return taken;
}

void PostMessage(std::string objectName, std::string method, std::string argument) {
  if (!Engine::Exists()) return;
  Engine::Get().Post([objectName = std::move(objectName), method = std::move(method), argument = std::move(argument)] {
    // The first match in list order wins; inactive or dying namesakes are passed over.
    for (GameObject* go : Engine::Get().AllObjects())
      if (go->name == objectName && go->activeInHierarchy() && !go->isDestroying()) {
        SendMessage(go, method, argument);
        return;
      }
    Log::Errorf("SendMessage {}: no object named {}", method, objectName);
  });
}

}  // namespace engine
