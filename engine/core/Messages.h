#pragma once
// Messages: a call by operation name with one string argument, sent to a scene object. This is
// how code outside the game (a platform plugin) reaches a component: it knows the object's name
// and the operation's name, not the component's type. A component that takes messages derives
// from MessageReceiver as well as from its usual base.

#include <string>
#include <string_view>

namespace engine {

class GameObject;

class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  /// Handles `method` with its argument; false when this receiver has no such operation.
  virtual bool OnMessage(std::string_view method, const std::string& argument) = 0;
};

/// Calls `method` on every receiver of `target` that is active and enabled; true when one took
/// it. A message nobody takes is logged. Main thread only.
bool SendMessage(GameObject* target, std::string_view method, const std::string& argument);
/// The same for the first live object named `objectName`, delivered at the start of the next
/// frame through Engine::Post, so it may be called from any thread. An unknown object is logged
/// when the message is delivered. Messages wait in storage that is kept and written over, so
/// posting one allocates nothing once as many have waited at once.
void PostMessage(std::string_view objectName, std::string_view method, std::string_view argument);

}  // namespace engine
