#pragma once
// The pixels of a PNG sprite: an SDL surface in ARGB8888, freed with the last sprite using it.
// Only the render module's sources include this header.

#include <SDL.h>

#include "engine/render/Sprite.h"

namespace engine {

struct SpriteImage {
  SDL_Surface* surface = nullptr;

  explicit SpriteImage(SDL_Surface* s) : surface(s) {}
  ~SpriteImage() {
    if (surface) SDL_FreeSurface(surface);
  }
  SpriteImage(const SpriteImage&) = delete;
  SpriteImage& operator=(const SpriteImage&) = delete;
};

}  // namespace engine
