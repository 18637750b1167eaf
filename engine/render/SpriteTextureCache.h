#pragma once
// SpriteTextureCache: the sprites' textures of one SDL renderer, made the first time a sprite
// shows. Each sprite has one texture at the size it is drawn in output pixels (a window shows
// the reference frame scaled, so at half size a texture needs a quarter of the native pixels);
// it is made again, larger, when the sprite is drawn past it (the window grew, a tween enlarged
// it), never larger than a picture's own pixels. A software target also asks for copies at an
// exact size, blitted 1:1, that live while they are drawn frame after frame. Textures not drawn
// for a while go, and all of them go with their scene. Given an atlas, the textures are places on
// its pages rather than textures of their own.

#include <cstdint>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class PolygonTriangulator;

/// A texture's size in texels.
struct TextureSize {
  int width = 0, height = 0;
  bool operator==(const TextureSize&) const = default;
};

class SpriteTextureCache {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;
    TextureSize size;
    TexelRect area;            ///< where the sprite's texels are in `texture`
    TextureSize textureSize;   ///< all of `texture`
    int atlasPage = -1;        ///< the atlas page `texture` is, if any
    bool opaque = false;       ///< every pixel fully opaque: drawn without blending when untinted
    /// Where `uv` (0..1 across and down the sprite) is in `texture`'s coordinates.
    Vec2 TextureUv(Vec2 uv) const {
      return {(static_cast<float>(area.x) + uv.x * static_cast<float>(area.width)) / static_cast<float>(textureSize.width),
              (static_cast<float>(area.y) + uv.y * static_cast<float>(area.height)) / static_cast<float>(textureSize.height)};
    }
  };

  /// Growth past the current texture adds at least this share, so a sprite tweened bigger over
  /// many frames is remade a few times rather than on every one of them.
  static constexpr float kGrowthStep = 1.25f;
  /// The largest side a vector sprite is rasterised at.
  static constexpr int kMaxSide = 4096;

  /// The texture size for `sprite` drawn over `drawn` output pixels when it has one of
  /// `current` (zero: none yet): `current` while the drawing fits in it, otherwise grown.
  static TextureSize SizeFor(const Sprite& sprite, Vec2 drawn, TextureSize current);

  explicit SpriteTextureCache(PolygonTriangulator& triangulator) : triangulator_(triangulator) {}
  ~SpriteTextureCache() { Clear(); }
  SpriteTextureCache(const SpriteTextureCache&) = delete;
  SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

  /// Textures are made through `renderer` from now on, on the pages of `atlas` when one is given;
  /// what was made before is freed.
  void Attach(SDL_Renderer* renderer, TextureAtlas* atlas = nullptr);

  /// The sprite's texture for a drawing over `drawn` output pixels; nullptr (logged) when none
  /// can be made.
  const Texture* Scaled(const Sprite& sprite, Vec2 drawn);
  /// A texture of exactly `size` texels.
  const Texture* Exact(const Sprite& sprite, TextureSize size);

  /// Ends a frame: textures left undrawn too long are freed.
  void EndFrame();
  /// Frees the textures not drawn in the last `frames` frames (the atlas needs their room).
  void FreeUndrawn(std::int64_t frames) { FreeUndrawn(frames, frames); }
  /// Frees every texture (the scene went, or the renderer is going).
  void Clear();

  /// The size of the sprite's scaled texture; zero while it has none.
  TextureSize ScaledSizeOf(const Sprite& sprite) const;
  /// Textures alive now, and the bytes of their texels.
  int count() const { return static_cast<int>(entries_.size()); }
  std::int64_t bytes() const { return bytes_; }
  /// Textures made since the start (a remade one counts again).
  int made() const { return made_; }

 private:
  struct Key {
    std::uint64_t id;
    TextureSize exact;  ///< zero: the sprite's scaled texture
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::uint64_t>()(k.id * 0x9E3779B97F4A7C15ull ^
                                        (static_cast<std::uint64_t>(k.exact.width) << 32) ^
                                        static_cast<std::uint64_t>(k.exact.height));
    }
  };
  struct Entry {
    Texture texture;
    TextureAtlas::Slot slot;  ///< valid while the texture is a place in the atlas
    std::int64_t lastUsed = 0;
  };

  const Texture* Make(const Sprite& sprite, Key key, TextureSize size);
  void FreeUndrawn(std::int64_t scaledFrames, std::int64_t exactFrames);
  /// A vector sprite drawn into a new surface of `size` (the caller frees it).
  SDL_Surface* RasterizeShapes(const Sprite& sprite, TextureSize size);
  void Free(Entry& entry);

  PolygonTriangulator& triangulator_;
  SDL_Renderer* renderer_ = nullptr;
  TextureAtlas* atlas_ = nullptr;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::int64_t frame_ = 0;
  std::int64_t bytes_ = 0;
  int made_ = 0;
};

}  // namespace engine
