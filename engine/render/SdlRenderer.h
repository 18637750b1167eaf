#pragma once
// SdlRenderer: the drawing shared by the SDL back ends (image and window). Polygons are
// triangulated and drawn as SDL geometry; sprites become textures once (vector sprites are
// rasterised at their native size) and are drawn as textured geometry, cut for fill amounts;
// text lines are rendered by SDL_ttf and cached as textures while they keep being drawn.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/PolygonTriangulator.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_FRect;

namespace engine {

class SdlRenderer : public Renderer {
 public:
  ~SdlRenderer() override;

  void BeginFrame(Color clear) override;
  void EndFrame() override;
  Vec2 TargetSize() const override { return size_; }
  void FillPolygon(std::span<const Vec2> points, Color color) override;
  void FillTriangles(std::span<const Vec2> vertices, std::span<const int> indices, std::span<const Color> colors,
                     Color color) override;
  void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint, const SpriteFill& fill = {}) override;
  void DrawText(std::string_view text, float pixelSize, Color color, const Rect& box, TextAlign align,
                TextFace face = TextFace::Body) override;
  Vec2 MeasureText(std::string_view text, float pixelSize, TextFace face = TextFace::Body) override;
  void SetClip(const Rect& clip) override;
  void ClearClip() override;

 protected:
  explicit SdlRenderer(FontSettings fonts);
  /// Starts drawing through `renderer` (owned by the subclass) into a target of `size` pixels.
  void Attach(SDL_Renderer* renderer, Vec2 size);
  /// Frees every cached texture; call before destroying the SDL renderer.
  void Detach();
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::int64_t lastUsed = 0;
    bool opaque = false;  ///< every pixel fully opaque: drawn without blending when untinted
    bool sized = false;   ///< made at a drawn size, not the native one
  };
  struct SpriteKey {
    std::uint64_t id;
    int width, height;  ///< 0 x 0: the native size
    bool operator==(const SpriteKey&) const = default;
  };
  struct SpriteKeyHash {
    size_t operator()(const SpriteKey& k) const {
      return std::hash<std::uint64_t>()(k.id * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(k.width) << 32) ^
                                        static_cast<std::uint64_t>(k.height));
    }
  };
  struct Line {
    size_t start, length;
  };

  /// The sprite's texture at its native size, or made at `width` x `height` pixels.
  const CachedTexture* TextureFor(const Sprite& sprite, int width = 0, int height = 0);
  /// Draws an unrotated sprite as a blit, much cheaper than textured triangles in software.
  bool BlitAxisAligned(const Sprite& sprite, const Quad& quad, Color tint, const SpriteFill& fill);
  /// A vector sprite drawn into a new surface of `width` x `height` (the caller frees it).
  SDL_Surface* RasterizeShapes(const Sprite& sprite, int width, int height);
  const CachedTexture* TextLine(std::string_view line, int pixelSize, TextFace face);
  /// Splits `text` into lines of at most `maxWidth` pixels (0: no wrapping) into lines_.
  void LayoutLines(std::string_view text, int pixelSize, TextFace face, float maxWidth);
  /// Draws vertices_/indices_; `textureSide` is the texture's longer side in texels.
  void SubmitGeometry(SDL_Texture* texture, int textureSide = 0);
  void SplitLargeTriangles(float textureSide);
  /// Draws vertices_/indices_ untextured. The software renderer fills each flat-coloured triangle
  /// as horizontal spans, since its triangle filler tests every pixel of a triangle's bounding
  /// box and the cone's hundred thin triangles would cost milliseconds.
  void SubmitFlat();
  void FlushSpans();
  void EvictUnused();

  SDL_Renderer* renderer_ = nullptr;
  Vec2 size_;
  FontLibrary fonts_;
  PolygonTriangulator triangulator_;
  std::unordered_map<SpriteKey, CachedTexture, SpriteKeyHash> sprites_;
  std::unordered_map<std::string, CachedTexture> text_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<int> splitIndices_, pending_;
  std::vector<SDL_FRect> spans_;
  std::uint32_t spanColor_ = 0;
  bool softwareTarget_ = false;
  std::vector<Line> lines_;
  std::string scratch_;
  std::int64_t frame_ = 0;
};

}  // namespace engine
