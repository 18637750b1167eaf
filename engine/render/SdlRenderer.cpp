#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteImage.h"

namespace engine {

namespace {

/// Frames a text line or sprite texture stays cached after it was last drawn.
constexpr std::int64_t kTextKeepFrames = 120;
constexpr std::int64_t kSpriteKeepFrames = 600;
/// Corners of the fill square in clockwise order from the top centre, with their angles.
struct FillCorner {
  float degrees;
  Vec2 uv;
};
constexpr FillCorner kClockwiseCorners[] = {{45, {1, 0}}, {135, {1, 1}}, {225, {0, 1}}, {315, {0, 0}}};

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Vec2 QuadPoint(const Quad& q, Vec2 uv) {
  Vec2 top = Vec2::Lerp(q.corners[0], q.corners[1], uv.x);
  Vec2 bottom = Vec2::Lerp(q.corners[3], q.corners[2], uv.x);
  return Vec2::Lerp(top, bottom, uv.y);
}

SDL_Vertex MakeVertex(Vec2 p, SDL_Color c, Vec2 uv = {}) { return {{p.x, p.y}, c, {uv.x, uv.y}}; }

/// The outline of a radial fill in texture space: the centre first, then the swept boundary.
int RadialOutline(float amount, bool clockwise, Vec2 (&out)[7]) {
  auto mirror = [clockwise](Vec2 uv) { return clockwise ? uv : Vec2{1 - uv.x, uv.y}; };
  const float sweep = amount * 360.0f;
  int n = 0;
  out[n++] = {0.5f, 0.5f};
  out[n++] = {0.5f, 0};
  for (const FillCorner& c : kClockwiseCorners)
    if (c.degrees < sweep) out[n++] = mirror(c.uv);
  const float r = sweep * kDeg2Rad;
  const Vec2 d{std::sin(r), -std::cos(r)};
  const float s = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  out[n++] = mirror({0.5f + d.x * s, 0.5f + d.y * s});
  return n;
}

}  // namespace

SdlRenderer::SdlRenderer(FontSettings fonts) : fonts_(std::move(fonts)) {}

SdlRenderer::~SdlRenderer() { Detach(); }

void SdlRenderer::Attach(SDL_Renderer* renderer, Vec2 size) {
  renderer_ = renderer;
  size_ = size;
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Detach() {
  for (auto& [id, t] : sprites_) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : text_) SDL_DestroyTexture(t.texture);
  sprites_.clear();
  text_.clear();
  renderer_ = nullptr;
}

void SdlRenderer::BeginFrame(Color clear) {
  if (!renderer_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
  ++frame_;
  EvictUnused();
}

void SdlRenderer::EvictUnused() {
  auto evict = [this](auto& cache, std::int64_t keep) {
    for (auto it = cache.begin(); it != cache.end();) {
      if (frame_ - it->second.lastUsed > keep) {
        SDL_DestroyTexture(it->second.texture);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  evict(text_, kTextKeepFrames);
  evict(sprites_, kSpriteKeepFrames);
}

void SdlRenderer::SubmitGeometry(SDL_Texture* texture) {
  if (vertices_.empty() || indices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void SdlRenderer::FillPolygon(std::span<const Vec2> points, Color color) {
  if (!renderer_ || points.size() < 3) return;
  triangulator_.Triangulate(points, indices_);
  const SDL_Color c = ToSdl(color);
  vertices_.clear();
  for (Vec2 p : points) vertices_.push_back(MakeVertex(p, c));
  SubmitGeometry(nullptr);
}

void SdlRenderer::FillTriangles(std::span<const Vec2> vertices, std::span<const int> indices,
                                std::span<const Color> colors, Color color) {
  if (!renderer_) return;
  const int n = static_cast<int>(vertices.size());
  const bool perVertex = colors.size() == vertices.size();
  const SDL_Color flat = ToSdl(color);
  vertices_.clear();
  for (size_t i = 0; i < vertices.size(); ++i)
    vertices_.push_back(MakeVertex(vertices[i], perVertex ? ToSdl(Multiply(colors[i], color)) : flat));
  // A triangle that points outside the vertex list is skipped rather than read out of bounds.
  indices_.clear();
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    indices_.insert(indices_.end(), {a, b, c});
  }
  SubmitGeometry(nullptr);
}

SDL_Texture* SdlRenderer::TextureFor(const Sprite& sprite) {
  if (auto it = sprites_.find(sprite.id); it != sprites_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  SDL_Texture* texture = nullptr;
  if (sprite.image && sprite.image->surface) {
    texture = SDL_CreateTextureFromSurface(renderer_, sprite.image->surface);
  } else {
    const int w = std::max(1, static_cast<int>(std::ceil(sprite.size.x)));
    const int h = std::max(1, static_cast<int>(std::ceil(sprite.size.y)));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
      SDL_FillRect(surface, nullptr, 0);
      if (SDL_Renderer* raster = SDL_CreateSoftwareRenderer(surface)) {
        SDL_SetRenderDrawBlendMode(raster, SDL_BLENDMODE_BLEND);
        for (const SpriteShape& shape : sprite.shapes) {
          triangulator_.Triangulate(shape.points, indices_);
          const SDL_Color c = ToSdl(shape.color);
          vertices_.clear();
          for (Vec2 p : shape.points) vertices_.push_back(MakeVertex(p, c));
          SDL_RenderGeometry(raster, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                             static_cast<int>(indices_.size()));
        }
        SDL_RenderFlush(raster);
        SDL_DestroyRenderer(raster);
      }
      texture = SDL_CreateTextureFromSurface(renderer_, surface);
      SDL_FreeSurface(surface);
    }
  }
  if (!texture) {
    Log::Errorf("sprite {}: cannot make a texture: {}", sprite.name, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  sprites_[sprite.id] = {texture, 0, 0, frame_};
  return texture;
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const Quad& quad, Color tint, const SpriteFill& fill) {
  if (!renderer_) return;
  const float amount = Clamp01(fill.amount);
  if (fill.method != FillMethod::None && amount <= 0) return;
  SDL_Texture* texture = TextureFor(sprite);
  if (!texture) return;
  const SDL_Color c = ToSdl(tint);
  vertices_.clear();
  indices_.clear();
  auto add = [&](Vec2 uv) { vertices_.push_back(MakeVertex(QuadPoint(quad, uv), c, uv)); };

  if (fill.method == FillMethod::Radial360 && amount < 1) {
    Vec2 outline[7];
    const int n = RadialOutline(amount, fill.clockwise, outline);
    for (int i = 0; i < n; ++i) add(outline[i]);
    for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
  } else {
    float u0 = 0, u1 = 1;
    if (fill.method == FillMethod::Horizontal) {
      if (fill.origin == 0) u1 = amount;
      else u0 = 1 - amount;
    }
    add({u0, 0});
    add({u1, 0});
    add({u1, 1});
    add({u0, 1});
    indices_ = {0, 1, 2, 0, 2, 3};
  }
  SubmitGeometry(texture);
}

void SdlRenderer::LayoutLines(std::string_view text, int pixelSize, float maxWidth) {
  lines_.clear();
  TTF_Font* font = fonts_.At(pixelSize);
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

const SdlRenderer::CachedTexture* SdlRenderer::TextLine(std::string_view line, int pixelSize) {
  if (line.empty()) return nullptr;
  scratch_ = std::to_string(pixelSize);
  scratch_ += ':';
  scratch_ += line;
  if (auto it = text_.find(scratch_); it != text_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = fonts_.At(pixelSize);
  std::string key = scratch_;
  scratch_.assign(line);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratch_.c_str(), {255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  CachedTexture entry{texture, surface->w, surface->h, frame_};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return &text_.emplace(std::move(key), entry).first->second;
}

void SdlRenderer::DrawText(std::string_view text, float pixelSize, Color color, const Rect& box, TextAlign align) {
  if (!renderer_ || text.empty()) return;
  const int size = static_cast<int>(std::lround(pixelSize));
  TTF_Font* font = fonts_.At(size);
  if (!font) return;
  LayoutLines(text, size, box.width);
  const float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
  const float total = lineSkip * static_cast<float>(lines_.size());
  const int column = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
  float y = row == 0 ? box.y : row == 1 ? box.y + (box.height - total) / 2 : box.y + box.height - total;
  const SDL_Color c = ToSdl(color);
  for (const Line& line : lines_) {
    if (const CachedTexture* t = TextLine(text.substr(line.start, line.length), size)) {
      const float w = static_cast<float>(t->width);
      const float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - w) / 2 : box.x + box.width - w;
      SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(t->texture, c.a);
      const SDL_FRect dst{x, y, w, static_cast<float>(t->height)};
      SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
    }
    y += lineSkip;
  }
}

Vec2 SdlRenderer::MeasureText(std::string_view text, float pixelSize) {
  const int size = static_cast<int>(std::lround(pixelSize));
  TTF_Font* font = fonts_.At(size);
  if (!font || text.empty()) return {};
  LayoutLines(text, size, 0);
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
}

void SdlRenderer::ClearClip() {
  if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine
