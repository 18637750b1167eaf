#include "engine/core/Messages.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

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

namespace {

/// The messages posted and not yet delivered, in the order posted, in a ring of letters whose
/// strings are written over in place.
struct Mailbox {
  struct Letter {
    std::uint64_t number = 0;
    std::string objectName, method, argument;
  };
  std::mutex mutex;
  std::vector<Letter> ring;
  size_t head = 0, count = 0;
  std::uint64_t posted = 0;
  /// A copy of the letter being delivered, out of the lock's reach (its handler may post more);
  /// copied, not swapped, so both keep their storage from the first letter on.
  Letter delivering;
};

Mailbox& TheMailbox() {
  static Mailbox mailbox;
  return mailbox;
}

void Deliver(std::uint64_t number) {
  Mailbox& box = TheMailbox();
  {
    std::lock_guard lock(box.mutex);
    // Letters posted before this one and still here had their delivery dropped with an engine
    // that is gone: they go with it.
    while (box.count > 0 && box.ring[box.head].number < number) {
      box.head = (box.head + 1) % box.ring.size();
      --box.count;
    }
    if (box.count == 0 || box.ring[box.head].number != number) return;
    box.delivering = box.ring[box.head];
    box.head = (box.head + 1) % box.ring.size();
    --box.count;
  }
  const Mailbox::Letter& letter = box.delivering;
  GameObject* target = Engine::Get().FindObject([&](const GameObject& go) {
    return go.name == letter.objectName && go.activeInHierarchy() && !go.isDestroying();
  });
  if (target)
    SendMessage(target, letter.method, letter.argument);
  else
    Log::Errorf("SendMessage {}: no object named {}", letter.method, letter.objectName);
}

}  // namespace

void PostMessage(std::string_view objectName, std::string_view method, std::string_view argument) {
  if (!Engine::Exists()) return;
  Mailbox& box = TheMailbox();
  std::lock_guard lock(box.mutex);
  if (box.count == 0) box.head = 0;  // a quiet stream of messages reuses the first letters only
  if (box.count == box.ring.size()) {
    std::rotate(box.ring.begin(), box.ring.begin() + static_cast<std::ptrdiff_t>(box.head), box.ring.end());
    box.head = 0;
    box.ring.emplace_back();
  }
  Mailbox::Letter& letter = box.ring[(box.head + box.count) % box.ring.size()];
  letter.number = ++box.posted;
  letter.objectName = objectName;
  letter.method = method;
  letter.argument = argument;
  ++box.count;
  // Posted under the mailbox's lock, so deliveries run in the letters' order whatever thread
  // posts; the delivery carries only the letter's number and fits in the function itself.
  Engine::Get().Post([number = letter.number] { Deliver(number); });
}

}  // namespace engine
