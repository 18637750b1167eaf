#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldDrawable.h"
#include "engine/render/WorldDrawables.h"

namespace engine {

/// Draws world-space shapes through one camera onto the renderer, reusing its buffers.
class RenderSystem::CameraCanvas : public WorldCanvas {
 public:
  void Begin(Renderer& r, const Camera& cam, float stepShare) {
    renderer_ = &r;
    screen_ = r.TargetSize();
    eye_ = cam.transform()->position().xy() + cam.transform()->DrawOffset(stepShare);
    scale_ = cam.orthographicSize > 0 ? screen_.y / (2 * cam.orthographicSize) : 0;
    offset_ = {};
  }
  /// Where drawing moves the next drawable's points from their simulated place.
  void SetDrawOffset(Vec2 offset) { offset_ = offset; }

  /// False when a box of world points, moved by a draw offset, lies wholly outside the view
  /// widened by `marginPixels` on every side. A camera that shows no size shows everything.
  bool MayShow(Vec2 lo, Vec2 hi, Vec2 offset, float marginPixels) const {
    if (scale_ <= 0) return true;
    const Vec2 half = (screen_ / 2 + Vec2{marginPixels, marginPixels}) / scale_;
    return lo.x + offset.x <= eye_.x + half.x && hi.x + offset.x >= eye_.x - half.x &&
           lo.y + offset.y <= eye_.y + half.y && hi.y + offset.y >= eye_.y - half.y;
  }

  Vec2 WorldToScreen(Vec2 w) const override {
    return {screen_.x / 2 + (w.x + offset_.x - eye_.x) * scale_, screen_.y / 2 - (w.y + offset_.y - eye_.y) * scale_};
  }

  void FillPolygon(std::span<const Vec2> worldPoints, Color color) override {
    renderer_->FillPolygon(Map(worldPoints), color);
  }
  void FillTriangles(std::span<const Vec2> worldVertices, std::span<const int> indices, std::span<const Color> colors,
                     Color color) override {
    renderer_->FillTriangles(Map(worldVertices), indices, colors, color);
  }
  void DrawSprite(const Sprite& sprite, const Vec2 (&worldCorners)[4], Color tint, const SpriteFill& fill) override {
    Quad q;
    for (int i = 0; i < 4; ++i) q.corners[i] = WorldToScreen(worldCorners[i]);
    renderer_->DrawSprite(sprite, q, tint, fill);
  }

 private:
  // The result views a shared buffer and holds until the next Map call.
  std::span<const Vec2> Map(std::span<const Vec2> world) {
    screenPoints_.clear();
    for (Vec2 w : world) screenPoints_.push_back(WorldToScreen(w));
    return screenPoints_;
  }

  Renderer* renderer_ = nullptr;
  Vec2 screen_, eye_, offset_;
  float scale_ = 0;
  std::vector<Vec2> screenPoints_;
};

RenderSystem::RenderSystem() : canvas_(std::make_unique<CameraCanvas>()) {
  passes_.push_back({kWorldPass, 0, [this](Renderer& r) { DrawWorld(r); }});
  // What the back end made for a scene's drawings goes with the scene.
  if (Engine::Exists())
    sceneChanged_ = SceneManager::activeSceneChanged().Subscribe([this](const std::string&, const std::string&) {
      if (renderer_) renderer_->DropSceneTextures();
    });
}

// Defined here because deleting the canvas needs CameraCanvas to be complete.
RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Install(std::unique_ptr<Renderer> renderer) {
  RenderSystem& rs = Engine::Get().GetOrAddSubsystem<RenderSystem>();
  rs.SetRenderer(std::move(renderer));
  return rs;
}

RenderSystem* RenderSystem::Current() {
  return Engine::Exists() ? Engine::Get().GetSubsystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
  renderer_ = std::move(renderer);
  // The interface lays itself out for the screen it is drawn on: without this it would keep the
  // reference size and every picture that is not 9:16 would stretch it.
  if (renderer_) {
    const Vec2 size = renderer_->TargetSize();
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
  }
}

int RenderSystem::AddPass(int order, Pass pass) {
  const int id = nextPassId_++;
  // upper_bound places a new pass after those of equal order, so they run as added.
  auto at =
      std::upper_bound(passes_.begin(), passes_.end(), order, [](int o, const PassEntry& e) { return o < e.order; });
  passes_.insert(at, {order, id, std::move(pass)});
  return id;
}

void RenderSystem::RemovePass(int id) {
  if (id == 0) return;  // the world pass stays
  for (PassEntry& e : passes_)
    if (e.id == id) e.pass = nullptr;  // erased after the frame: a pass may remove itself
  if (!rendering_) std::erase_if(passes_, [](const PassEntry& e) { return !e.pass; });
}

void RenderSystem::PollInput() {
  if (renderer_) renderer_->PumpEvents();
}

void RenderSystem::Render() {
  if (!renderer_) return;
  Camera* cam = Camera::main();
  renderer_->BeginFrame(cam ? cam->backgroundColor : kNoCameraColor);
  // While this is set, RemovePass only blanks entries, so indices stay valid; the sweep follows
  // the loop.
  rendering_ = true;
  for (size_t i = 0; i < passes_.size(); ++i)
    if (passes_[i].pass) passes_[i].pass(*renderer_);
  rendering_ = false;
  std::erase_if(passes_, [](const PassEntry& e) { return !e.pass; });
  renderer_->EndFrame();
}

void RenderSystem::DrawWorld(Renderer& r) {
  lastWorldDrawCount_ = 0;
  Camera* cam = Camera::main();
  const WorldDrawables* all = WorldDrawables::Current();
  if (!cam || !all) return;
  // Drawn between the last two fixed steps: the simulation itself never sees these positions.
  const float stepShare = Engine::Get().stepShare();
  canvas_->Begin(r, *cam, stepShare);
  // What lies out of the view is left out before the sort, so both cost what the view holds.
  items_.clear();
  for (const WorldDrawables::Entry& e : all->entries()) {
    const Vec2 offset = e.behaviour->transform()->DrawOffset(stepShare);
    Vec2 lo, hi;
    if (e.drawable->WorldBounds(lo, hi) && !canvas_->MayShow(lo, hi, offset, kCullMarginPixels)) continue;
    items_.push_back({e.drawable->drawOrder(), e.serial, e.drawable, offset});
  }
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.order != b.order ? a.order < b.order : a.serial < b.serial;
  });
  for (const DrawItem& item : items_) {
    canvas_->SetDrawOffset(item.drawOffset);
    item.drawable->DrawWorld(*canvas_);
  }
  lastWorldDrawCount_ = static_cast<int>(items_.size());
}

}  // namespace engine
