/*
 * Turns injected pointer and key events into per-frame input state. The Inject calls only queue
 * events in the shared State; BeginFrame replays them in arrival order and the getters read the
 * result. Down and up edges last one frame, while held flags and the pointer position carry over.
 */
#include "engine/core/Input.h"

namespace engine {

Input::State& Input::state() {
  static State s;
  return s;
}

void Input::InjectPointerDown(Vec2 p) { state().pending.push_back({PendingEvent::Down, p, Key::Count}); }
void Input::InjectPointerUp(Vec2 p) { state().pending.push_back({PendingEvent::Up, p, Key::Count}); }
void Input::InjectPointerMove(Vec2 p) { state().pending.push_back({PendingEvent::Move, p, Key::Count}); }
void Input::InjectKey(Key k, bool down) {
  state().pending.push_back({down ? PendingEvent::KeyDown : PendingEvent::KeyUp, {}, k});
}

void Input::BeginFrame() {
  State& s = state();
  s.down = s.up = s.upBeforeDown = false;
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) s.keyDown[i] = s.keyUp[i] = false;
  for (const PendingEvent& e : s.pending) {
    switch (e.kind) {
      case PendingEvent::Down:
        s.position = e.position;
        // A second Down while held makes no new edge and keeps downPosition.
        if (!s.held) {
          s.down = true;
          s.downPosition = e.position;
        }
        s.held = true;
        break;
      case PendingEvent::Up:
        s.position = e.position;
        if (s.held) {
          // With the pointer held, Up then Down in one frame gives true, as down is still false
          // here; Down then Up gives false.
          s.upBeforeDown = !s.down;
          s.up = true;
          s.upPosition = e.position;
        }
        s.held = false;
        break;
      case PendingEvent::Move: s.position = e.position; break;
      case PendingEvent::KeyDown:
        if (!s.keyHeld[Index(e.key)]) s.keyDown[Index(e.key)] = true;
        s.keyHeld[Index(e.key)] = true;
        break;
      case PendingEvent::KeyUp:
        if (s.keyHeld[Index(e.key)]) s.keyUp[Index(e.key)] = true;
        s.keyHeld[Index(e.key)] = false;
        break;
    }
  }
  s.pending.clear();
}

// Also drops queued events; a held pointer ends without an up edge.
void Input::Reset() { state() = State{}; }

}  // namespace engine
