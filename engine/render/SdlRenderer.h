#pragma once
// SdlRenderer: the drawing shared by the SDL back ends (image and window). Polygons are
// triangulated and drawn as SDL geometry. A sprite is drawn from a texture at the size it shows
// (SpriteTextureCache), made the first time it is on screen and cut for fill amounts; on a GPU
// a vector sprite of opaque shapes drawn large is drawn as its triangles instead, with no
// texture. Text lines are rendered by SDL_ttf, shrunk to the size they show at in a window drawn
// smaller than its frame, and kept on the pages of a TextureAtlas while they keep being drawn; a
// new line takes the place of one no longer drawn when it fits there. On a
// GPU the sprites' textures are places on the atlas too, and flat colours are drawn through a
// page's white, so a frame binds a texture or two rather than one per picture. Lines and
// textures kept only in case they show again give their room before the atlas adds a page.
// Everything made for a scene's drawings goes when the scene does.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FlatSpriteMesh.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PolygonTriangulator.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteTextureCache.h"
#include "engine/render/TextureAtlas.h"

struct SDL_Renderer;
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
  void DropSceneTextures() override;

  /// The sprites' textures, as they stand after the last draw.
  const SpriteTextureCache& spriteTextures() const { return textures_; }
  /// The pages that hold the text lines (and, on a GPU, the sprites' textures).
  const TextureAtlas& atlas() const { return atlas_; }
  /// Text lines kept now.
  int textLines() const { return static_cast<int>(text_.size()); }

 protected:
  explicit SdlRenderer(FontSettings fonts);
  /// Starts drawing through `renderer` (owned by the subclass) into a target of `size` pixels.
  void Attach(SDL_Renderer* renderer, Vec2 size);
  /// Frees every texture made; call before destroying the SDL renderer.
  void Detach();
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  struct TextTexture {
    TextureAtlas::Slot slot;
    int width = 0, height = 0;  ///< target pixels it covers
    std::int64_t lastUsed = 0;
  };
  struct Line {
    size_t start, length;
  };

  /// Output pixels across and down that `quad` covers (the window shows the target scaled).
  Vec2 DrawnPixels(const Quad& quad) const;
  /// Draws an opaque vector sprite as its triangles where that is cheaper than a texture.
  bool DrawFlat(const Sprite& sprite, const Quad& quad, Color tint, const SpriteFill& fill, Vec2 drawn);
  /// Draws an unrotated sprite as a blit, much cheaper than textured triangles in software.
  bool BlitAxisAligned(const Sprite& sprite, const Quad& quad, Color tint, const SpriteFill& fill, Vec2 drawn);
  const TextTexture* TextLine(std::string_view line, int pixelSize, TextFace face);
  /// Puts a new line's picture where a line not drawn in this frame or the last one was, the
  /// smallest place it fits; nullptr when there is none.
  const TextTexture* ReuseTextSlot(std::string& key, SDL_Surface* picture, int width, int height);
  /// Splits `text` into lines of at most `maxWidth` pixels (0: no wrapping) into lines_.
  void LayoutLines(std::string_view text, int pixelSize, TextFace face, float maxWidth);
  /// Draws vertices_/indices_; `textureSide` is the texture's longer side in texels.
  void SubmitGeometry(SDL_Texture* texture, int textureSide = 0);
  /// Notes that a picture on `page` of the atlas was drawn: flat colours follow it there.
  void DrewFromPage(int page) { flatPage_ = page; }
  void SplitLargeTriangles(float textureSide);
  /// Draws vertices_/indices_ untextured. The software renderer fills each flat-coloured triangle
  /// as horizontal spans, since its triangle filler tests every pixel of a triangle's bounding
  /// box and the cone's hundred thin triangles would cost milliseconds.
  void SubmitFlat();
  void FlushSpans();
  /// Frees the text lines not drawn in the last `keepFrames` frames.
  void EvictUnusedText(std::int64_t keepFrames);

  SDL_Renderer* renderer_ = nullptr;
  Vec2 size_;
  FontLibrary fonts_;
  PolygonTriangulator triangulator_;
  TextureAtlas atlas_;
  SpriteTextureCache textures_{triangulator_};
  std::unordered_map<std::uint64_t, FlatSpriteMesh> flatMeshes_;  ///< by sprite id
  std::unordered_map<std::string, TextTexture> text_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<int> splitIndices_, pending_;
  std::vector<SDL_FRect> spans_;
  std::uint32_t spanColor_ = 0;
  bool softwareTarget_ = false;
  int flatPage_ = -1;      ///< the atlas page flat colours are drawn through on a GPU; -1: none
  float outputScale_ = 1;  ///< output pixels per target pixel
  Rect visible_;           ///< the clip, or the whole target
  std::vector<Line> lines_;
  std::string scratch_;
  std::int64_t frame_ = 0;
};

}  // namespace engine
