#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

/// Frames a text line stays cached after it was last drawn.
constexpr std::int64_t kTextKeepFrames = 120;
/// A picture drawn in this frame or the one before is taken to be showing still.
constexpr std::int64_t kShowingFrames = 1;
/// A text line's key tells its scale to within a thousandth.
constexpr float kScaleKeySteps = 1000;
/// Largest textured triangle (pixel area times the texture's longer side) handed to SDL at once.
constexpr float kMaxTexturedAreaTimesSide = 1.0e8f;
/// Sprites drawn larger than this (pixels) are stretched from their scaled texture instead.
constexpr float kMaxSizedPixels = 4.0e6f;
/// A copy this far from the target (pixels) cannot show and is skipped before integer rounding.
constexpr float kFarOffScreen = 1.0e6f;
/// Corners of the fill square in clockwise order from the top centre, with their angles.
struct FillCorner {
  // Angle, clockwise from the top centre, at which a sweep passes this corner.
  float degrees;
  Vec2 uv;
};
// Must stay sorted by angle: RadialOutline appends the passed corners in table order, and another
// order would make the outline cross itself.
constexpr FillCorner kClockwiseCorners[] = {{45, {1, 0}}, {135, {1, 1}}, {225, {0, 1}}, {315, {0, 0}}};

// Clamps before scaling, so colours outside 0..1 cannot wrap round in the byte. 0.5 gives 127.5,
// which rounds to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Maps a texture coordinate to a target position by blending along the top and bottom edges and
// then between them. Corners run clockwise, so the bottom edge goes from corner 3 to corner 2.
Vec2 QuadPoint(const Quad& q, Vec2 uv) {
  Vec2 top = Vec2::Lerp(q.corners[0], q.corners[1], uv.x);
  Vec2 bottom = Vec2::Lerp(q.corners[3], q.corners[2], uv.x);
  return Vec2::Lerp(top, bottom, uv.y);
}

bool Finite(SDL_FPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

SDL_Vertex MakeVertex(Vec2 p, SDL_Color c, Vec2 uv = {}) { return {{p.x, p.y}, c, {uv.x, uv.y}}; }

/// The outline of a radial fill in texture space: the centre first, then the swept boundary.
int RadialOutline(float amount, bool clockwise, Vec2 (&out)[7]) {
  // The corner table and the end point are worked out clockwise; a counter-clockwise fill is the
  // same outline reflected about the vertical centre line.
  auto mirror = [clockwise](Vec2 uv) { return clockwise ? uv : Vec2{1 - uv.x, uv.y}; };
  const float sweep = amount * 360.0f;
  int n = 0;
  out[n++] = {0.5f, 0.5f};
  out[n++] = {0.5f, 0};
  // The strict comparison leaves out a corner that lies exactly at the sweep's end, since the last
  // point lands there anyway. With all four corners passed the outline has 2 + 4 + 1 = 7 points,
  // which is the size of `out`.
  for (const FillCorner& c : kClockwiseCorners)
    if (c.degrees < sweep) out[n++] = mirror(c.uv);
  const float r = sweep * kDeg2Rad;
  const Vec2 d{std::sin(r), -std::cos(r)};
  // Stretches the unit direction until its larger component is 0.5, which puts the end point on
  // the square's edge. For amount 0.25 the sweep is 90 degrees, d is (1, 0), s is 0.5 and the
  // point is (1, 0.5).
  const float s = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  out[n++] = mirror({0.5f + d.x * s, 0.5f + d.y * s});
  return n;
}

/// The smallest box around the quad's corners.
Rect Bounds(const Quad& q) {
  float left = q.corners[0].x, right = left, top = q.corners[0].y, bottom = top;
  for (Vec2 p : q.corners) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return {left, top, right - left, bottom - top};
}

/// `picture` (freed) shrunk by `scale` with smooth filtering; nullptr when it cannot be.
SDL_Surface* Shrunk(SDL_Surface* picture, float scale) {
  auto side = [scale](int pixels) { return std::max(1, static_cast<int>(std::ceil(static_cast<float>(pixels) * scale))); };
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, side(picture->w), side(picture->h), 32, picture->format->format);
  if (small && SDL_SoftStretchLinear(picture, nullptr, small, nullptr) != 0) {
    SDL_FreeSurface(small);
    small = nullptr;
  }
  SDL_FreeSurface(picture);
  return small;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

SdlRenderer::SdlRenderer(FontSettings fonts) : fonts_(std::move(fonts)) {}

// Runs after the subclass destructor, so a subclass that destroys its SDL renderer there must have
// called Detach already. This second call then finds empty caches.
SdlRenderer::~SdlRenderer() { Detach(); }

void SdlRenderer::Attach(SDL_Renderer* renderer, Vec2 size) {
  renderer_ = renderer;
  size_ = size;
  visible_ = {0, 0, size.x, size.y};
  atlas_.Attach(renderer);
  // Pictures kept only in case they show again give their room before a page is added.
  atlas_.SetMakeRoom([this] {
    EvictUnusedText(kShowingFrames);
    textures_.FreeUndrawn(kShowingFrames);
  });
  textures_.Attach(renderer);
  if (!renderer_) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  softwareTarget_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // In software a texture costs only its texels, and the sprites are blitted from copies of their
  // own; a GPU driver pays for every texture a frame switches to.
  if (!softwareTarget_) textures_.Attach(renderer, &atlas_);
}

void SdlRenderer::Detach() {
  DropSceneTextures();
  textures_.Attach(nullptr);
  atlas_.Attach(nullptr);
  renderer_ = nullptr;
}

void SdlRenderer::DropSceneTextures() {
  textures_.Clear();
  flatMeshes_.clear();
  text_.clear();
  atlas_.Clear();  // every picture on it went with the text and the sprites' textures
  flatPage_ = -1;
}

void SdlRenderer::BeginFrame(Color clear) {
  if (!renderer_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  visible_ = {0, 0, size_.x, size_.y};
  // The window scales the target to its own size, which the player may change at any time.
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  outputScale_ = std::max(scaleX, scaleY);
  SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
  ++frame_;
  EvictUnusedText(kTextKeepFrames);
  textures_.EndFrame();
}

void SdlRenderer::EvictUnusedText(std::int64_t keepFrames) {
  for (auto it = text_.begin(); it != text_.end();) {
    if (frame_ - it->second.lastUsed > keepFrames) {
      atlas_.Remove(it->second.slot);
      it = text_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::SubmitGeometry(SDL_Texture* texture, int textureSide) {
  if (vertices_.empty() || indices_.empty()) return;
  if (texture && softwareTarget_) SplitLargeTriangles(static_cast<float>(std::max(1, textureSide)));
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

// Cuts each oversized triangle into four quarters until all fit. With a texture side of 1000 the
// limit is 100,000 pixels: half of a 1080 x 1920 quad is 1,036,800, then 259,200, then 64,800, so
// two rounds turn it into 16 triangles.
void SdlRenderer::SplitLargeTriangles(float textureSide) {
  // SDL's software triangle blitter overflows (and reads outside the texture) once a textured
  // triangle's pixel area times the texture's side gets large, so big sprites drawn rotated or
  // filled are cut into smaller triangles first.
  const float maxArea = kMaxTexturedAreaTimesSide / textureSide;
  auto area = [this](int a, int b, int c) {
    const SDL_FPoint p = vertices_[static_cast<size_t>(a)].position, q = vertices_[static_cast<size_t>(b)].position,
                     r = vertices_[static_cast<size_t>(c)].position;
    // Half the cross product of two sides; the absolute value makes the winding irrelevant.
    return std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
  };
  bool any = false;
  for (size_t t = 0; t + 2 < indices_.size() && !any; t += 3)
    any = area(indices_[t], indices_[t + 1], indices_[t + 2]) > maxArea;
  if (!any) return;
  auto midpoint = [this](int a, int b) {
    const SDL_Vertex p = vertices_[static_cast<size_t>(a)];  // copies: push_back may move the storage
    const SDL_Vertex q = vertices_[static_cast<size_t>(b)];
    auto mid = [](float x, float y) { return (x + y) / 2; };
    // The sum is computed as int, so 255 + 255 + 1 does not overflow a byte.
    auto midByte = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    vertices_.push_back({{mid(p.position.x, q.position.x), mid(p.position.y, q.position.y)},
                         {midByte(p.color.r, q.color.r), midByte(p.color.g, q.color.g), midByte(p.color.b, q.color.b),
                          midByte(p.color.a, q.color.a)},
                         {mid(p.tex_coord.x, q.tex_coord.x), mid(p.tex_coord.y, q.tex_coord.y)}});
    return static_cast<int>(vertices_.size() - 1);
  };
  splitIndices_.clear();
  // pending_ is a stack of whole triples, popped from the back as c, b, a. A count that is not a
  // multiple of three would make the pops run past its start.
  pending_.assign(indices_.begin(), indices_.end());
  while (!pending_.empty()) {
    const int c = pending_.back();
    pending_.pop_back();
    const int b = pending_.back();
    pending_.pop_back();
    const int a = pending_.back();
    pending_.pop_back();
    // A NaN area never passes this test and would be split forever, which is one reason DrawSprite
    // turns away non-finite corners first.
    if (area(a, b, c) <= maxArea) {
      splitIndices_.insert(splitIndices_.end(), {a, b, c});
      continue;
    }
    const int ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    // Three corner triangles and the middle one, each a quarter of the area and with the winding
    // of the original.
    pending_.insert(pending_.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
  }
  indices_.swap(splitIndices_);
}

void SdlRenderer::FillPolygon(std::span<const Vec2> points, Color color) {
  if (!renderer_ || points.size() < 3) return;
  // The indices refer to positions in `points`, so vertices_ must get exactly one vertex per point
  // in the same order.
  triangulator_.Triangulate(points, indices_);
  const SDL_Color c = ToSdl(color);
  vertices_.clear();
  for (Vec2 p : points) vertices_.push_back(MakeVertex(p, c));
  SubmitFlat();
}

void SdlRenderer::FillTriangles(std::span<const Vec2> vertices, std::span<const int> indices,
                                std::span<const Color> colors, Color color) {
  if (!renderer_) return;
  const int n = static_cast<int>(vertices.size());
  // A colour list of any other length than the vertex list counts as absent, so colors[i] stays in
  // range.
  const bool perVertex = colors.size() == vertices.size();
  const SDL_Color flat = ToSdl(color);
  vertices_.clear();
  for (size_t i = 0; i < vertices.size(); ++i)
    vertices_.push_back(MakeVertex(vertices[i], perVertex ? ToSdl(Multiply(colors[i], color)) : flat));
  // A triangle that points outside the vertex list is skipped rather than read out of bounds.
  indices_.clear();
  // An incomplete triple at the end is ignored: seven indices give two triangles.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    indices_.insert(indices_.end(), {a, b, c});
  }
  SubmitFlat();
}

void SdlRenderer::SubmitFlat() {
  if (!softwareTarget_) {
    // Through the white of the page drawn from last, so that the driver keeps its texture.
    Vec2 white;
    if (!atlas_.WhiteAt(flatPage_, white)) {
      SubmitGeometry(nullptr);
      return;
    }
    for (SDL_Vertex& v : vertices_) v.tex_coord = {white.x, white.y};
    SDL_Texture* page = atlas_.PageTexture(flatPage_);
    SDL_SetTextureColorMod(page, 255, 255, 255);
    SDL_SetTextureAlphaMod(page, 255);
    SubmitGeometry(page);
    return;
  }
  auto pack = [](SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
  };
  spans_.clear();
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const SDL_Vertex* v[3] = {&vertices_[static_cast<size_t>(indices_[t])],
                              &vertices_[static_cast<size_t>(indices_[t + 1])],
                              &vertices_[static_cast<size_t>(indices_[t + 2])]};
    const std::uint32_t color = pack(v[0]->color);
    if (color != pack(v[1]->color) || color != pack(v[2]->color)) {
      // Blended vertex colours: SDL's own filler, one triangle at a time to keep the order.
      FlushSpans();
      const int one[3] = {0, 1, 2};
      const SDL_Vertex tri[3] = {*v[0], *v[1], *v[2]};
      SDL_RenderGeometry(renderer_, nullptr, tri, 3, one, 3);
      continue;
    }
    if ((color & 0xFF) == 0) continue;  // fully transparent
    if (!Finite(v[0]->position) || !Finite(v[1]->position) || !Finite(v[2]->position)) continue;
    if (color != spanColor_) FlushSpans();
    spanColor_ = color;
    std::sort(std::begin(v), std::end(v),
              [](const SDL_Vertex* a, const SDL_Vertex* b) { return a->position.y < b->position.y; });
    const SDL_FPoint p0 = v[0]->position, p1 = v[1]->position, p2 = v[2]->position;
    // Rows whose pixel centres lie inside the triangle; each row covers the pixels whose centres
    // lie between the two edges, so neighbouring triangles never cover a pixel twice.
    const int top = static_cast<int>(std::clamp(std::ceil(p0.y - 0.5f), 0.0f, size_.y));
    const int bottom = static_cast<int>(std::clamp(std::ceil(p2.y - 0.5f), 0.0f, size_.y));
    auto edgeX = [](SDL_FPoint a, SDL_FPoint b, float y) {
      return b.y == a.y ? a.x : a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    };
    for (int row = top; row < bottom; ++row) {
      const float y = static_cast<float>(row) + 0.5f;
      const float longX = edgeX(p0, p2, y);
      const float shortX = y < p1.y ? edgeX(p0, p1, y) : edgeX(p1, p2, y);
      const int x0 = static_cast<int>(std::clamp(std::ceil(std::min(longX, shortX) - 0.5f), 0.0f, size_.x));
      const int x1 = static_cast<int>(std::clamp(std::ceil(std::max(longX, shortX) - 0.5f), 0.0f, size_.x));
      if (x1 > x0) spans_.push_back({static_cast<float>(x0), static_cast<float>(row), static_cast<float>(x1 - x0), 1});
    }
  }
  FlushSpans();
}

void SdlRenderer::FlushSpans() {
  if (spans_.empty()) return;
  const Uint8 alpha = static_cast<Uint8>(spanColor_ & 0xFF);
  SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(spanColor_ >> 24), static_cast<Uint8>(spanColor_ >> 16),
                         static_cast<Uint8>(spanColor_ >> 8), alpha);
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderFillRectsF(renderer_, spans_.data(), static_cast<int>(spans_.size()));
  // Untextured SDL geometry uses the renderer's draw blend mode, so it has to be back at blending
  // for the per-vertex colour triangles in SubmitFlat.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  spans_.clear();
}

Vec2 SdlRenderer::DrawnPixels(const Quad& quad) const {
  const Vec2 across = quad.corners[1] - quad.corners[0], down = quad.corners[3] - quad.corners[0];
  return Vec2{across.Length(), down.Length()} * outputScale_;
}

bool SdlRenderer::DrawFlat(const Sprite& sprite, const Quad& quad, Color tint, const SpriteFill& fill, Vec2 drawn) {
  // In software a cached texture is copied faster than its shapes are filled again every frame;
  // a GPU draws the triangles for nothing and keeps every texture in memory. Part of the shapes
  // would need cutting: those keep their texture too.
  if (softwareTarget_ || sprite.image || sprite.shapes.empty()) return false;
  if (fill.method != FillMethod::None && Clamp01(fill.amount) < 1) return false;
  auto it = flatMeshes_.find(sprite.id);
  if (it == flatMeshes_.end()) it = flatMeshes_.emplace(sprite.id, FlatSpriteMesh::Build(sprite, triangulator_)).first;
  const FlatSpriteMesh& mesh = it->second;
  if (mesh.DrawsAsTexture(drawn.x * drawn.y, ToSdl(tint).a != 255)) return false;
  vertices_.clear();
  for (size_t i = 0; i < mesh.uvs.size(); ++i)
    vertices_.push_back(MakeVertex(QuadPoint(quad, mesh.uvs[i]), ToSdl(Multiply(mesh.colors[i], tint))));
  indices_.assign(mesh.indices.begin(), mesh.indices.end());
  SubmitFlat();
  return true;
}

bool SdlRenderer::BlitAxisAligned(const Sprite& sprite, const Quad& quad, Color tint, const SpriteFill& fill,
                                  Vec2 drawn) {
  if (fill.method == FillMethod::Radial360) return false;
  const Vec2 tl = quad.corners[0], tr = quad.corners[1], br = quad.corners[2], bl = quad.corners[3];
  constexpr float kEpsilon = 1e-3f;
  auto same = [](float a, float b) { return std::fabs(a - b) <= kEpsilon; };
  if (!same(tl.y, tr.y) || !same(bl.y, br.y) || !same(tl.x, bl.x) || !same(tr.x, br.x)) return false;

  // In software the sprite is drawn from a texture made at exactly its drawn size: sharp, and a
  // plain copy rather than a per-pixel scaled one. A GPU scales for free and draws the sprite's
  // one texture, made at the largest size it has shown at.
  const float drawnWidth = std::fabs(tr.x - tl.x), drawnHeight = std::fabs(bl.y - tl.y);
  if (drawnWidth < 0.5f || drawnHeight < 0.5f) return true;  // nothing to draw
  const bool sized = softwareTarget_ && drawnWidth * drawnHeight <= kMaxSizedPixels;
  const SpriteTextureCache::Texture* t =
      sized ? textures_.Exact(sprite, {static_cast<int>(std::lround(drawnWidth)), static_cast<int>(std::lround(drawnHeight))})
            : textures_.Scaled(sprite, drawn);
  if (!t) return true;
  const int textureWidth = t->size.width, textureHeight = t->size.height;
  if (t->atlasPage >= 0) DrewFromPage(t->atlasPage);

  float u0 = 0, u1 = 1;
  if (fill.method == FillMethod::Horizontal) {
    const float amount = Clamp01(fill.amount);
    if (fill.origin == 0)
      u1 = amount;
    else
      u0 = 1 - amount;
  }
  const int srcX = static_cast<int>(std::lround(u0 * static_cast<float>(textureWidth)));
  const SDL_Rect src{t->area.x + srcX, t->area.y,
                     static_cast<int>(std::lround(u1 * static_cast<float>(textureWidth))) - srcX, textureHeight};
  if (src.w <= 0) return true;
  // The drawn strip is the same fraction of the quad, measured from the sprite's own left edge.
  const float x0 = Lerp(tl.x, tr.x, u0), x1 = Lerp(tl.x, tr.x, u1);
  const int flip = (x0 > x1 ? SDL_FLIP_HORIZONTAL : 0) | (tl.y > bl.y ? SDL_FLIP_VERTICAL : 0);

  const SDL_Color c = ToSdl(tint);
  SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t->texture, c.a);
  // A page of the atlas keeps one blend mode: a change would cost the driver as a texture does.
  const bool unblended = t->opaque && c.a == 255 && t->atlasPage < 0;
  SDL_SetTextureBlendMode(t->texture, unblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (sized) {
    const float left = std::min(x0, x1), top = std::min(tl.y, bl.y);
    if (std::fabs(left) > kFarOffScreen || std::fabs(top) > kFarOffScreen) return true;
    const SDL_Rect dst{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), src.w, src.h};
    if (flip == 0)
      SDL_RenderCopy(renderer_, t->texture, &src, &dst);
    else
      SDL_RenderCopyEx(renderer_, t->texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else {
    const SDL_FRect dst{std::min(x0, x1), std::min(tl.y, bl.y), std::fabs(x1 - x0), std::fabs(bl.y - tl.y)};
    if (flip == 0)
      SDL_RenderCopyF(renderer_, t->texture, &src, &dst);
    else
      SDL_RenderCopyExF(renderer_, t->texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  return true;
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const Quad& quad, Color tint, const SpriteFill& fill) {
  if (!renderer_) return;
  const float amount = Clamp01(fill.amount);
  if (fill.method != FillMethod::None && amount <= 0) return;
  for (Vec2 p : quad.corners)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;  // a broken transform draws nothing
  // Nothing is made for a sprite that cannot show: transparent, off the target or clipped away.
  if (ToSdl(tint).a == 0 || !Overlap(Bounds(quad), visible_)) return;
  const Vec2 drawn = DrawnPixels(quad);
  if (DrawFlat(sprite, quad, tint, fill, drawn)) return;
  if (BlitAxisAligned(sprite, quad, tint, fill, drawn)) return;
  const SpriteTextureCache::Texture* cached = textures_.Scaled(sprite, drawn);
  if (!cached) return;
  SDL_Texture* texture = cached->texture;
  if (cached->atlasPage >= 0) DrewFromPage(cached->atlasPage);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const SDL_Color c = ToSdl(tint);
  vertices_.clear();
  indices_.clear();
  auto add = [&](Vec2 uv) { vertices_.push_back(MakeVertex(QuadPoint(quad, uv), c, cached->TextureUv(uv))); };

  if (fill.method == FillMethod::Radial360 && amount < 1) {
    Vec2 outline[7];
    const int n = RadialOutline(amount, fill.clockwise, outline);
    for (int i = 0; i < n; ++i) add(outline[i]);
    for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
  } else {
    float u0 = 0, u1 = 1;
    if (fill.method == FillMethod::Horizontal) {
      if (fill.origin == 0)
        u1 = amount;
      else
        u0 = 1 - amount;
    }
    add({u0, 0});
    add({u1, 0});
    add({u1, 1});
    add({u0, 1});
    indices_ = {0, 1, 2, 0, 2, 3};
  }
  SubmitGeometry(texture, std::max(cached->size.width, cached->size.height));
}

void SdlRenderer::LayoutLines(std::string_view text, int pixelSize, TextFace face, float maxWidth) {
  lines_.clear();
  TTF_Font* font = fonts_.At(pixelSize, face);
  auto width = [&](size_t start, size_t length) {
    scratch_.assign(text.substr(start, length));
    int w = 0, h = 0;
    TTF_SizeUTF8(font, scratch_.c_str(), &w, &h);
    return static_cast<float>(w);
  };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    size_t lineStart = start;
    if (maxWidth > 0 && width(start, end - start) > maxWidth) {
      size_t lastBreak = std::string_view::npos;
      for (size_t i = start; i <= end; ++i) {
        if (i != end && text[i] != ' ') continue;
        if (width(lineStart, i - lineStart) > maxWidth && lastBreak != std::string_view::npos) {
          lines_.push_back({lineStart, lastBreak - lineStart});
          lineStart = lastBreak + 1;
        }
        lastBreak = i;
      }
    }
    lines_.push_back({lineStart, end - lineStart});
    start = end + 1;
  }
}

const SdlRenderer::TextTexture* SdlRenderer::TextLine(std::string_view line, int pixelSize, TextFace face) {
  if (line.empty()) return nullptr;
  // A window drawn smaller than its frame shows a line at fewer pixels than it is rendered at: it
  // is kept at that size, as the GPU would have shrunk it. A larger window is not given more.
  const float scale = std::min(1.0f, outputScale_);
  scratch_ = std::to_string(pixelSize);
  scratch_ += face == TextFace::Display ? 'd' : ':';
  scratch_ += std::to_string(std::lround(scale * kScaleKeySteps));
  scratch_ += ' ';
  scratch_ += line;
  if (auto it = text_.find(scratch_); it != text_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = fonts_.At(pixelSize, face);
  std::string key = scratch_;
  scratch_.assign(line);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratch_.c_str(), {255, 255, 255, 255});
  if (!surface) return nullptr;
  const int width = surface->w, height = surface->h;
  if (scale < 1) surface = Shrunk(surface, scale);
  if (!surface) return nullptr;
  const TextTexture* made = ReuseTextSlot(key, surface, width, height);
  if (!made) {
    const TextureAtlas::Slot slot = atlas_.Add(surface);
    if (slot.valid()) made = &text_.emplace(std::move(key), TextTexture{slot, width, height, frame_}).first->second;
  }
  SDL_FreeSurface(surface);
  return made;
}

const SdlRenderer::TextTexture* SdlRenderer::ReuseTextSlot(std::string& key, SDL_Surface* picture, int width,
                                                           int height) {
  // A counter or a timer draws a new line every frame or so: its picture goes where the one it
  // replaced was, so such text keeps a place or two however long it runs. A line drawn in this
  // frame or the last is still showing and keeps its place, or it would be rendered again.
  auto area = [](const TextTexture& t) { return static_cast<std::int64_t>(t.slot.room.width) * t.slot.room.height; };
  auto best = text_.end();
  for (auto it = text_.begin(); it != text_.end(); ++it)
    if (frame_ - it->second.lastUsed > kShowingFrames && TextureAtlas::Fits(it->second.slot, picture->w, picture->h) &&
        (best == text_.end() || area(it->second) < area(best->second)))
      best = it;
  if (best == text_.end()) return nullptr;
  TextTexture entry = best->second;
  if (!atlas_.Replace(entry.slot, picture)) return nullptr;
  text_.erase(best);
  entry.width = width;
  entry.height = height;
  entry.lastUsed = frame_;
  return &text_.emplace(std::move(key), entry).first->second;
}

void SdlRenderer::DrawText(std::string_view text, float pixelSize, Color color, const Rect& box, TextAlign align,
                           TextFace face) {
  if (!renderer_ || text.empty()) return;
  const int size = static_cast<int>(std::lround(pixelSize));
  TTF_Font* font = fonts_.At(size, face);
  if (!font) return;
  LayoutLines(text, size, face, box.width);
  const float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
  const float total = lineSkip * static_cast<float>(lines_.size());
  const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
  float y = row == 0 ? box.y : row == 1 ? box.y + (box.height - total) / 2 : box.y + box.height - total;
  const SDL_Color c = ToSdl(color);
  for (const Line& line : lines_) {
    if (const TextTexture* t = TextLine(text.substr(line.start, line.length), size, face)) {
      const TexelRect& area = t->slot.area;
      SDL_Texture* page = atlas_.PageTexture(t->slot.page);
      const float w = static_cast<float>(t->width);
      const float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - w) / 2 : box.x + box.width - w;
      SDL_SetTextureColorMod(page, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(page, c.a);
      const SDL_Rect src{area.x, area.y, area.width, area.height};
      const SDL_FRect dst{x, y, w, static_cast<float>(t->height)};
      SDL_RenderCopyF(renderer_, page, &src, &dst);
      DrewFromPage(t->slot.page);
    }
    y += lineSkip;
  }
}

Vec2 SdlRenderer::MeasureText(std::string_view text, float pixelSize, TextFace face) {
  const int size = static_cast<int>(std::lround(pixelSize));
  TTF_Font* font = fonts_.At(size, face);
  if (!font || text.empty()) return {};
  LayoutLines(text, size, face, 0);
  float widest = 0;
  for (const Line& line : lines_) {
    scratch_.assign(text.substr(line.start, line.length));
    int w = 0, h = 0;
    TTF_SizeUTF8(font, scratch_.c_str(), &w, &h);
    widest = std::max(widest, static_cast<float>(w));
  }
  return {widest, static_cast<float>(TTF_FontLineSkip(font)) * static_cast<float>(lines_.size())};
}

void SdlRenderer::SetClip(const Rect& clip) {
  if (!renderer_) return;
  const SDL_Rect r{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                   static_cast<int>(std::ceil(clip.width)), static_cast<int>(std::ceil(clip.height))};
  SDL_RenderSetClipRect(renderer_, &r);
  visible_ = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

void SdlRenderer::ClearClip() {
  if (!renderer_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  visible_ = {0, 0, size_.x, size_.y};
}

}  // namespace engine
