/*
 * Draws registered layers with ImGui on an SDL renderer, from one shared State. Render does
 * nothing until some layer is visible, then binds a context to the renderer, feeds it size, time
 * and pointer, and runs the visible layers between NewFrame and Render. The context lives until
 * Release, which needs the renderer to still exist.
 */
#include "engine/debug/ImmediateGui.h"

#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr float kFallbackDeltaTime = 1.0f / 60.0f;

struct Layer {
  int id;
  ImmediateGui::Visible visible;
  ImmediateGui::Draw draw;
};

struct State {
  std::vector<Layer> layers;
  int nextId = 1;
  ImGuiContext* context = nullptr;
  SDL_Renderer* boundTo = nullptr;
};

State& S() {
  static State state;
  return state;
}

void Bind(SDL_Renderer* renderer) {
  State& s = S();
  if (s.boundTo == renderer) return;
  // Only one context exists at a time; on the first bind boundTo is null and Release returns at
  // once.
  ImmediateGui::Release(s.boundTo);
  IMGUI_CHECKVERSION();
  s.context = ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini beside the game
  ImGui::StyleColorsDark();
  ImGui_ImplSDLRenderer_Init(renderer);
  s.boundTo = renderer;
}

}  // namespace

int ImmediateGui::AddLayer(Visible visible, Draw draw) {
  State& s = S();
  s.layers.push_back({s.nextId, std::move(visible), std::move(draw)});
  return s.nextId++;
}

void ImmediateGui::RemoveLayer(int id) {
  auto& layers = S().layers;
  for (auto it = layers.begin(); it != layers.end(); ++it)
    if (it->id == id) {
      layers.erase(it);
      return;
    }
}

int ImmediateGui::LayerCount() { return static_cast<int>(S().layers.size()); }

void ImmediateGui::Render(SDL_Renderer* renderer, Vec2 size) {
  State& s = S();
  if (!renderer) return;
  bool any = false;
  for (const Layer& layer : s.layers) any = any || (layer.visible && layer.visible());
  // Leaves before Bind, so hidden layers create no context.
  if (!any) return;

  Bind(renderer);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {size.x, size.y};
  // ImGui needs a positive DeltaTime, so a frame of 0 seconds counts as 1/60.
  io.DeltaTime = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : kFallbackDeltaTime;
  Vec2 pointer = Input::pointerPosition();
  io.MousePos = {pointer.x, pointer.y};
  io.MouseDown[0] = Input::GetPointer() || Input::GetPointerDown();
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui::NewFrame();
  // A layer's draw may add or remove layers: walk a snapshot of the ids.
  std::vector<Layer> layers = s.layers;
  // The copied functions stay alive even if a draw removes its own layer; a layer added here waits
  // for the next Render.
  for (const Layer& layer : layers)
    if (layer.visible && layer.visible() && layer.draw) layer.draw();
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void ImmediateGui::Release(SDL_Renderer* renderer) {
  State& s = S();
  if (!renderer || s.boundTo != renderer) return;
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui::DestroyContext(s.context);
  s.context = nullptr;
  s.boundTo = nullptr;
}

}  // namespace engine
