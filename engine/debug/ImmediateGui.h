#pragma once
// ImmediateGui: the immediate-mode overlay layer (Dear ImGui) drawn over everything by the window
// and image back ends. Code adds a layer — a test that says whether it shows this frame and a
// function of ImGui calls that draws it — and the back end draws the visible ones after the
// canvas. The pointer reaches the layer from Input (reference pixels), so scripted and real
// touches both work. While no layer is visible nothing is drawn and no ImGui state is made.
//
//   int id = engine::ImmediateGui::AddLayer([&] { return shown; }, [&] { ImGui::Text("..."); });

#include <functional>

#include "engine/core/Math.h"

struct SDL_Renderer;

namespace engine {

class ImmediateGui {
 public:
  using Visible = std::function<bool()>;
  using Draw = std::function<void()>;

  /// Adds a layer; the id removes it. Layers draw in the order added.
  static int AddLayer(Visible visible, Draw draw);
  static void RemoveLayer(int id);
  static int LayerCount();

  /// Draws the visible layers into `renderer`, a target of `size` pixels. Back ends call it at
  /// the end of their frame.
  static void Render(SDL_Renderer* renderer, Vec2 size);
  /// Lets go of the ImGui state bound to `renderer` before the renderer is destroyed.
  static void Release(SDL_Renderer* renderer);
};

}  // namespace engine
