#pragma once
// Input: one pointer (the finger or the mouse) and keys. The window back end, tests and the sim
// all feed it through the same injection calls; the engine applies them at the start of a frame.
// Positions are in screen pixels of the game's 1080 x 1920 reference, y down.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Key codes of the few keys the game and its tools use.
enum class Key : std::uint8_t { Escape, Space, Return, Back, Left, Right, Up, Down, F1, F12, C, Count };

class Input {
 public:
  static bool GetPointerDown() { return state().down; }
  static bool GetPointer() { return state().held; }
  static bool GetPointerUp() { return state().up; }
  /// Where the pointer was last seen this frame.
  static Vec2 pointerPosition() { return state().position; }
  /// Where this frame's press and release happened: a press and a release that arrive in one
  /// frame (a quick tap, a scripted click) keep their own positions.
  static Vec2 pointerDownPosition() { return state().downPosition; }
  static Vec2 pointerUpPosition() { return state().upPosition; }
  /// True when this frame's release came before its press (a release, then a new tap).
  static bool pointerUpBeforeDown() { return state().upBeforeDown; }
  /// Mouse-button style aliases (button 0 is the pointer).
  static bool GetMouseButtonDown(int button) { return button == 0 && GetPointerDown(); }
  static bool GetMouseButton(int button) { return button == 0 && GetPointer(); }
  static bool GetMouseButtonUp(int button) { return button == 0 && GetPointerUp(); }
  static int touchCount() { return state().held ? 1 : 0; }

  static bool GetKeyDown(Key k) { return state().keyDown[Index(k)]; }
  static bool GetKey(Key k) { return state().keyHeld[Index(k)]; }
  static bool GetKeyUp(Key k) { return state().keyUp[Index(k)]; }

  static void InjectPointerDown(Vec2 position);
  static void InjectPointerUp(Vec2 position);
  static void InjectPointerMove(Vec2 position);
  static void InjectKey(Key k, bool down);

  /// Applies the injected events for the new frame (called by the engine).
  static void BeginFrame();
  static void Reset();

 private:
  struct PendingEvent {
    enum Kind : std::uint8_t { Down, Up, Move, KeyDown, KeyUp } kind;
    Vec2 position;
    Key key;
  };
  struct State {
    bool down = false, held = false, up = false, upBeforeDown = false;
    Vec2 position, downPosition, upPosition;
    bool keyDown[static_cast<int>(Key::Count)] = {};
    bool keyHeld[static_cast<int>(Key::Count)] = {};
    bool keyUp[static_cast<int>(Key::Count)] = {};
    std::vector<PendingEvent> pending;
  };
  static int Index(Key k) { return static_cast<int>(k); }
  static State& state();
};

}  // namespace engine
