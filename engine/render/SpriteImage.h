#pragma once
// The pixels of a PNG sprite: decoded from its file on first use into an SDL surface in ARGB8888,
// freed with the last sprite using it. A run that never draws pictures (headless, through the null
// renderer) never decodes one, nor maps the image library. Only the render module's sources
// include this header.

#include <SDL.h>

#include <filesystem>
#include <utility>

#include "engine/render/Sprite.h"

namespace engine {

struct SpriteImage {
  explicit SpriteImage(std::filesystem::path f) : file(std::move(f)) {}
  ~SpriteImage() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  SpriteImage(const SpriteImage&) = delete;
  SpriteImage& operator=(const SpriteImage&) = delete;

  /// The pixels, or nullptr (logged once) when the file no longer decodes.
  SDL_Surface* Surface() const;

  std::filesystem::path file;

 private:
  mutable SDL_Surface* surface_ = nullptr;
  mutable bool decoded_ = false;
};

}  // namespace engine
