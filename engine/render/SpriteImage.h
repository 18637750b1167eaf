#pragma once
// The pixels of a PNG sprite: an SDL surface in ARGB8888, read from its file the first time a
// back end draws it (a headless run that never draws keeps no pixels and loads no image codec),
// freed with the last sprite using it. Only the render module's sources include this header.

#include <SDL.h>

#include <filesystem>
#include <mutex>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

struct SpriteImage {
  explicit SpriteImage(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) {}
  ~SpriteImage() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  SpriteImage(const SpriteImage&) = delete;
  SpriteImage& operator=(const SpriteImage&) = delete;

  /// The pixels, decoded on the first call; nullptr (logged once) when the file cannot be read.
  SDL_Surface* Surface() const;

 private:
  std::string name_;
  std::filesystem::path file_;
  mutable std::once_flag decoded_;
  mutable SDL_Surface* surface_ = nullptr;
};

}  // namespace engine
