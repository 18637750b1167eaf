/*
 * Renders frames into an SDL surface in memory: the constructor makes the surface, creates a
 * software renderer on it and hands that to the base class through Attach. EndFrame completes the
 * picture, and PixelAt and SavePng read the surface directly, so drawing is sure to show there
 * only after EndFrame has flushed it.
 */
#include "engine/render/ImageRenderer.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/debug/ImmediateGui.h"
#include "engine/render/PngFile.h"

namespace engine {

ImageRenderer::ImageRenderer(int width, int height, FontSettings fonts) : SdlRenderer(std::move(fonts)) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) software_ = SDL_CreateSoftwareRenderer(surface_);
  if (!software_) {
    Log::Errorf("image renderer: cannot create a {} x {} target: {}", width, height, SDL_GetError());
    return;
  }
  Attach(software_, {static_cast<float>(surface_->w), static_cast<float>(surface_->h)});
}

ImageRenderer::~ImageRenderer() {
  // Teardown goes from user to used: the renderer is detached and released by the gui before it is
  // destroyed, and the surface it draws into goes last.
  Detach();
  ImmediateGui::Release(software_);
  if (software_) SDL_DestroyRenderer(software_);
  if (surface_) SDL_FreeSurface(surface_);
}

void ImageRenderer::EndFrame() {
  ImmediateGui::Render(software_, TargetSize());
  // Drawing is batched by SDL: flush so the surface holds the finished frame.
  if (software_) SDL_RenderFlush(software_);
  SdlRenderer::EndFrame();
}

Color ImageRenderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  // pitch is the length of a row in bytes, padding included, so rows are stepped in bytes before x
  // indexes 32-bit pixels.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
  constexpr float kByte = 255.0f;
  return {r / kByte, g / kByte, b / kByte, a / kByte};
}

bool ImageRenderer::SavePng(const std::filesystem::path& path) const {
  if (!surface_) {
    Log::Error("image renderer: no picture to save");
    return false;
  }
  std::string error;
  if (!WritePng(surface_, path, &error)) {
    Log::Errorf("cannot write {}: {}", path.string(), error);
    return false;
  }
  return true;
}

}  // namespace engine
