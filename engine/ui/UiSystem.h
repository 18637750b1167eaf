#pragma once
// UiSystem: the engine subsystem behind every canvas. Once per frame, in the engine's input
// routing phase (before every Update), it resolves the layout, reads Input's pointer and routes
// it to the UI: the topmost
// raycast-target graphic under the pointer across canvases (higher sortingOrder first, then the
// last sibling first) decides which handler gets the press, the click or the drag (see
// PointerEvents.h). It only reads Input: a press reaches the game's own Input checks whether or
// not it lands on a button. It also draws the canvases over the world, as the render system's
// canvas pass, in the same order (first sibling first).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class InputField;
class LayoutController;
class Transform;

class UiSystem : public Subsystem {
 public:
  /// Pointer travel, in screen pixels, that turns a press into a drag.
  static constexpr float kDragThreshold = 10;

  UiSystem();
  ~UiSystem() override;

  /// The running engine's UI system, added when missing.
  static UiSystem& Get();
  /// The running engine's UI system, or nullptr.
  static UiSystem* Current();

  /// Screen pixels (y down, as Input reports them) to UI world space (y up), and back.
  static Vec2 ScreenToWorld(Vec2 screen);
  static Vec2 WorldToScreen(Vec2 world);

  /// Fits every canvas to the screen and, for each canvas where something the layout reads
  /// changed since its layout came to rest, runs the layout controllers and places every element.
  /// Once every canvas is at rest it walks no tree until the hierarchy changes (HierarchyChanges)
  /// or a setting of a layout controller does.
  void RebuildLayout();
  /// How many canvas layouts have run (a canvas with nothing changed is not counted).
  long long layoutPasses() const { return layoutPasses_; }
  /// The topmost raycast-target graphic under a screen point (pixels, y down), or nullptr.
  Graphic* Raycast(Vec2 screenPoint);
  /// The same among the canvases drawn under `sortingOrder` only: what lies on top of a place of
  /// the game's interface, overlays above it left out.
  Graphic* RaycastUnder(Vec2 screenPoint, int sortingOrder);
  /// Whether the pointer is over a UI graphic that blocks it (a raycast target).
  bool IsPointerOverUi();
  /// Reads this frame's pointer from Input and routes it; runs once per frame whoever calls it
  /// (the engine calls it through RouteInput). A press and a release of the same frame are
  /// routed at their own positions, in the order they happened.
  void ProcessPointer();
  void RouteInput() override { ProcessPointer(); }

  /// The object at a '/'-separated path of names, searched under every active canvas (the top
  /// canvas first); the path may start with the canvas object's own name, or with any object of
  /// a canvas (the first in hierarchy order under which the rest of the path leads).
  GameObject* FindByPath(std::string_view path) const;
  /// Clicks the button at `path` as the player would: injects a press and a release at the
  /// centre of its rectangle into Input, applied at the next frame (so the game sees the press
  /// too). Returns false, with a warning, when there is no such active button (nothing is
  /// injected), or when the press would not click it: something else lies on top at that point,
  /// or it is not interactable (the press and release are injected anyway and land as they would
  /// for the player).
  bool Click(std::string_view path);

  /// The field that receives typed text, or nullptr.
  InputField* focusedField() const;
  void SetFocus(InputField* field);
  /// Types into the focused field: UTF-8 text, with '\b' deleting the last character and '\n'
  /// ending the edit. The window back end forwards its text events here.
  void TypeText(std::string_view text);

  /// Active canvases, bottom first (the draw order).
  std::vector<Canvas*> CanvasesInDrawOrder() const;
  /// The same into `out`, reusing its storage (the per-frame paths).
  void CanvasesInDrawOrder(std::vector<Canvas*>& out) const;
  /// The canvas pass: draws every canvas through `renderer`.
  void Draw(Renderer& renderer);

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

 private:
  struct Press {
    Ref<Component> clickHandler;
    Ref<Component> dragHandler;
    Vec2 pressWorld;
    Vec2 lastWorld;
    bool active = false;
    bool dragging = false;
  };

  void EnsurePassRegistered();
  /// True while every canvas is at rest on the inputs it was last laid out on.
  bool RestingLayoutHolds() const;
  Graphic* RaycastWorld(Vec2 world);
  void PointerDown(const PointerEventData& e);
  void PointerMove(PointerEventData e);
  void PointerUp(const PointerEventData& e);
  /// A move to the release point, then the release there.
  void Release(Vec2 screen);
  PointerEventData MakeEvent(Vec2 screen, GameObject* hit) const;

  std::vector<Canvas*> canvases_;
  // Reused every frame so a steady frame does not allocate.
  std::vector<Canvas*> layoutCanvases_, raycastCanvases_, drawCanvases_;
  std::vector<LayoutController*> layoutScratch_;
  LayoutInputs inputsScratch_;
  /// Where the layout of every canvas came to rest: the hierarchy's change count then, and the
  /// layout controllers met with their settings.
  struct Rest {
    bool valid = false;
    std::uint64_t hierarchyAt = 0;
    std::vector<LayoutController*> controllers;
    LayoutInputs settings;
  } rest_;
  mutable LayoutInputs settingsScratch_;
  long long enableSerial_ = 0;
  long long processedFrame_ = -1;
  long long layoutPasses_ = 0;
  Press press_;
  Ref<Component> focused_;
  int passId_ = 0;
};

}  // namespace engine
