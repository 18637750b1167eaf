#pragma once
// ImageRenderer: draws into an in-memory picture with SDL's software renderer; needs no display.
// The last finished frame can be read pixel by pixel or saved as a PNG (screenshots, tests).

#include <filesystem>

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

class ImageRenderer : public SdlRenderer {
 public:
  ImageRenderer(int width, int height, FontSettings fonts = {});
  ~ImageRenderer() override;

  void EndFrame() override;
  /// The colour of pixel (x, y) of the target (top-left origin); transparent black outside.
  Color PixelAt(int x, int y) const;
  /// Writes the target as a PNG; false (logged) when it cannot.
  bool SavePng(const std::filesystem::path& path) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* software_ = nullptr;
};

}  // namespace engine
