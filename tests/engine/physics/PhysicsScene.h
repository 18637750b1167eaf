#pragma once
// Small builders for physics tests: colliders on objects, the player's body, a container mover
// and a behaviour that journals its trigger callbacks.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlayerLayer = 8;
constexpr int kCoverLayer = 9;
constexpr int kRoadLayer = 10;

/// Counts trigger callbacks and writes "enter:<other>" lines. It reads the other collider's
/// object on every call, so a callback into freed memory shows up under the sanitizers.
class TriggerLog : public Behaviour {
  ENGINE_COMPONENT(TriggerLog)

  int enters = 0, stays = 0, exits = 0;
  std::vector<std::string> journal;

  void OnTriggerEnter2D(Collider2D* other) override { Note(enters, "enter", other); }
  void OnTriggerStay2D(Collider2D* other) override { Note(stays, "stay", other); }
  void OnTriggerExit2D(Collider2D* other) override { Note(exits, "exit", other); }

 private:
  void Note(int& count, const char* what, Collider2D* other) {
    ++count;
    journal.push_back(std::string(what) + ":" + other->gameObject()->name);
  }
};

/// Moves its object by `perStep` every fixed step, like the road container.
class StepMover : public Behaviour {
  ENGINE_COMPONENT(StepMover)

  Vec2 perStep{};
  void FixedUpdate() override { transform()->SetLocalPosition(transform()->localPosition() + Vec3(perStep)); }
};

inline GameObject* MakeObject(const std::string& name, Vec2 position, int layer, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(Vec3(position));
  go->SetLayer(layer);
  return go;
}

inline BoxCollider2D* MakeBox(const std::string& name, Vec2 position, Vec2 size, int layer = 0,
                              Transform* parent = nullptr, bool trigger = false) {
  auto* box = MakeObject(name, position, layer, parent)->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return box;
}

inline CircleCollider2D* MakeCircle(const std::string& name, Vec2 position, float radius, int layer = 0,
                                    Transform* parent = nullptr, bool trigger = false) {
  auto* circle = MakeObject(name, position, layer, parent)->AddComponent<CircleCollider2D>();
  circle->SetRadius(radius);
  circle->SetTrigger(trigger);
  return circle;
}

/// The player's setup: a circle on a dynamic body with no gravity and no rotation.
inline CircleCollider2D* MakePlayer(Vec2 position, float radius = 0.5f) {
  CircleCollider2D* c = MakeCircle("player", position, radius, kPlayerLayer);
  auto* rb = c->gameObject()->AddComponent<Rigidbody2D>();
  rb->bodyType = RigidbodyType2D::Dynamic;
  rb->gravityScale = 0;
  rb->freezeRotation = true;
  return c;
}

}  // namespace engine::test
