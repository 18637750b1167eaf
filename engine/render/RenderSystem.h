#pragma once
// RenderSystem: the engine subsystem that draws each frame (render phase) through the current
// Renderer. A frame is: BeginFrame with the main camera's background colour, then every pass in
// order. The world pass (order kWorldPass) draws the WorldDrawables that joined it and lie in the
// main camera's view, in draw order, through that camera; later passes (the UI canvas at kCanvasPass) draw in target pixels through the same
// renderer.
//
//   auto& rs = engine::RenderSystem::Install(std::make_unique<engine::NullRenderer>());
//   int id = rs.AddPass(engine::RenderSystem::kCanvasPass, [](engine::Renderer& r) { ... });

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class WorldDrawable;

class RenderSystem : public Subsystem {
 public:
  static constexpr int kWorldPass = 0;
  static constexpr int kCanvasPass = 100;
  /// Colour of a frame drawn with no camera.
  static constexpr Color kNoCameraColor{0, 0, 0, 1};

  using Pass = std::function<void(Renderer&)>;

  RenderSystem();
  ~RenderSystem() override;

  /// The running engine's render system (added when missing) with `renderer` as its back end.
  static RenderSystem& Install(std::unique_ptr<Renderer> renderer);
  /// The running engine's render system, or nullptr (no engine, or none installed).
  static RenderSystem* Current();

  void SetRenderer(std::unique_ptr<Renderer> renderer);
  /// The back end, or nullptr when none is set (then frames draw nothing).
  Renderer* renderer() const { return renderer_.get(); }

  /// Adds a pass drawn after every pass of a lower order (same order: in the order added).
  /// Returns an id for RemovePass.
  int AddPass(int order, Pass pass);
  void RemovePass(int id);

  /// Draws one frame now (the engine calls this in its render phase).
  void Render() override;
  void PollInput() override;
  /// After the world; the canvas module may still add passes of its own order.
  int Order() const override { return 0; }

  /// World drawables drawn in the last frame (those out of the view left out), for tests.
  int lastWorldDrawCount() const { return lastWorldDrawCount_; }
  /// Target pixels a drawable's bounds may lie beyond the view's edge and still be drawn: room
  /// for an outline or a soft edge a renderer draws just outside a shape.
  static constexpr float kCullMarginPixels = 8;

 private:
  struct PassEntry {
    int order;
    int id;
    Pass pass;
  };
  struct DrawItem {
    int order;
    int serial;  ///< ties in order keep the order the drawables were made in
    WorldDrawable* drawable;
    Vec2 drawOffset;
  };
  class CameraCanvas;
  void DrawWorld(Renderer& r);

  std::unique_ptr<Renderer> renderer_;
  std::vector<PassEntry> passes_;
  std::vector<DrawItem> items_;
  std::unique_ptr<CameraCanvas> canvas_;
  int nextPassId_ = 1;
  bool rendering_ = false;
  int lastWorldDrawCount_ = 0;
  Subscription sceneChanged_;
};

}  // namespace engine
