#include "engine/render/ImageRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/debug/ImmediateGui.h"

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
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
  constexpr float kByte = 255.0f;
  return {r / kByte, g / kByte, b / kByte, a / kByte};
}

namespace {

/// An SDL stream that appends what is written to a string: the PNG is made in memory first.
SDL_RWops* StringWriter(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  return rw;
}

/// Writes `bytes` to `path` and closes it, every step checked (a full disk fails the close).
/// A plain write, not a rename over the target: the target may be a device or a pipe.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes, std::string* why) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    *why = std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  if (!written) *why = std::strerror(errno);
  if (std::fclose(file) != 0 && written) {
    *why = std::strerror(errno);
    written = false;
  }
  return written;
}

}  // namespace

bool ImageRenderer::SavePng(const std::filesystem::path& path) const {
  if (!surface_) {
    Log::Error("image renderer: no picture to save");
    return false;
  }
  std::string png;
  SDL_RWops* rw = StringWriter(png);
  if (!rw || IMG_SavePNG_RW(surface_, rw, 1) != 0) {
    Log::Errorf("cannot encode the picture for {}: {}", path.string(), IMG_GetError());
    return false;
  }
  std::string why;
  if (!WriteWhole(path, png, &why)) {
    Log::Errorf("cannot write {}: {}", path.string(), why);
    return false;
  }
  return true;
}

}  // namespace engine
