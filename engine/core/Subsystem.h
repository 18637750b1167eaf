#pragma once
// Subsystem: an engine module that joins the frame (physics steps, rendering, the window's
// event pump). Modules add themselves to the running engine when first needed.

namespace engine {

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// Lower runs first within a phase (the world is drawn before the canvas).
  virtual int Order() const { return 0; }
  /// Phase 1: feed Input (the window's event pump).
  virtual void PollInput() {}
  /// Phase 3, before every behaviour's Update: act on this frame's input (the interface routes
  /// the pointer here, so no behaviour's place in the update order decides when it happens).
  virtual void RouteInput() {}
  /// Phase 2, inside each fixed step, after every FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  /// Phase 7.
  virtual void Render() {}
};

}  // namespace engine
