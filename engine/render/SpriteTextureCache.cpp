/*
 * Keeps sprite textures in one map, keyed by sprite id and exact size, where a zero size stands
 * for the scaled texture. Scaled and Exact look an entry up, stamp it with the current frame, and
 * go to Make on a miss. Make takes pixels from the picture or rasterises the shapes, then stores
 * them on an atlas page or in a texture of their own. EndFrame advances the frame count and drops
 * entries whose stamp is too old. The pointers handed out lead into the map, so they hold only
 * until their entry is freed.
 */
#include "engine/render/SpriteTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PolygonTriangulator.h"
#include "engine/render/SpriteImage.h"

namespace engine {

namespace {

/// Frames a scaled texture stays after it was last drawn (a panel closed and opened again soon
/// finds it), and an exact-size one (only a sprite drawn at that size frame after frame keeps it).
constexpr std::int64_t kScaledKeepFrames = 600;
constexpr std::int64_t kExactKeepFrames = 2;
/// Drawn sides within this of a whole pixel need no more than that pixel.
constexpr float kSideSlack = 1e-3f;

// Answers false for another format or a surface that cannot be locked: the sprite is then blended,
// which is slower but still right.
bool IsOpaque(SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

/// Bounded before it becomes a whole number: a sprite stretched far past the screen (or to no
/// size a number can tell) still gets a side from 1 to `cap`.
int Side(float drawn, int cap) {
  // 100.0005 gives 100 and 100.2 gives 101. A NaN fails both comparisons below and ends as 1.
  const float side = std::ceil(drawn - kSideSlack);
  return side >= static_cast<float>(cap) ? cap : side >= 1 ? static_cast<int>(side) : 1;
}

// Never shrinks. From 100, a need of 101 gives 125, or 110 under a cap of 110; a need of 200 goes
// straight to 200.
int Grown(int current, int needed, int cap) {
  if (current >= needed) return current;
  const int step = static_cast<int>(std::ceil(static_cast<float>(current) * SpriteTextureCache::kGrowthStep));
  return std::max(needed, std::min(step, cap));
}

}  // namespace

TextureSize SpriteTextureCache::SizeFor(const Sprite& sprite, Vec2 drawn, TextureSize current) {
  // A picture has no more detail than its own pixels; shapes are sharp at any size.
  const bool picture = sprite.image != nullptr;
  const int capWidth = picture ? std::max(1, static_cast<int>(std::lround(sprite.size.x))) : kMaxSide;
  const int capHeight = picture ? std::max(1, static_cast<int>(std::lround(sprite.size.y))) : kMaxSide;
  const TextureSize needed{Side(drawn.x, capWidth), Side(drawn.y, capHeight)};
  // A first texture gets just the size needed; the growth margin is for sprites that have already
  // outgrown one.
  if (current.width == 0 || current.height == 0) return needed;
  // The sides grow separately: a vector sprite with a 100 x 50 texture, drawn at 120 x 40, goes to
  // 125 x 50.
  return {Grown(current.width, needed.width, capWidth), Grown(current.height, needed.height, capHeight)};
}

void SpriteTextureCache::Attach(SDL_Renderer* renderer, TextureAtlas* atlas) {
  // Must come before the new pointers are set, because Free gives slots back through the atlas
  // they came from.
  Clear();
  renderer_ = renderer;
  atlas_ = atlas;
}

const SpriteTextureCache::Texture* SpriteTextureCache::Scaled(const Sprite& sprite, Vec2 drawn) {
  const Key key{sprite.id, {}};
  auto it = entries_.find(key);
  const TextureSize current = it == entries_.end() ? TextureSize{} : it->second.texture.size;
  const TextureSize size = SizeFor(sprite, drawn, current);
  if (it != entries_.end()) {
    if (size == current) {
      it->second.lastUsed = frame_;
      return &it->second.texture;
    }
    // Freed before the larger one is made, so its atlas room can be used again. If Make then
    // fails, the sprite has no scaled texture and the next call starts from none.
    Free(it->second);
    entries_.erase(it);
  }
  return Make(sprite, key, size);
}

const SpriteTextureCache::Texture* SpriteTextureCache::Exact(const Sprite& sprite, TextureSize size) {
  const Key key{sprite.id, size};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.texture;
  }
  return Make(sprite, key, size);
}

const SpriteTextureCache::Texture* SpriteTextureCache::Make(const Sprite& sprite, Key key, TextureSize size) {
  if (!renderer_) return nullptr;
  SDL_Surface* surface = nullptr;
  bool owned = true;
  if (SDL_Surface* source = sprite.image ? sprite.image->Surface() : nullptr) {
    // At its native size the picture's own surface is used directly; it belongs to the image, so
    // it must not be freed below.
    if (source->w == size.width && source->h == size.height) {
      surface = source;
      owned = false;
    } else if ((surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888))) {
      // The linear stretch needs both surfaces in one format; when it refuses, the scaled blit
      // converts as it copies.
      if (SDL_SoftStretchLinear(source, nullptr, surface, nullptr) != 0)
        SDL_BlitScaled(source, nullptr, surface, nullptr);
    }
  } else {
    surface = RasterizeShapes(sprite, size);  // a picture that cannot be read shows nothing
  }
  Entry made;
  made.lastUsed = frame_;
  made.texture.size = size;
  made.texture.opaque = surface && IsOpaque(surface);
  if (atlas_) {
    // With an atlas there is no fallback to a separate texture: an invalid slot leaves the texture
    // null and Make fails.
    made.slot = surface ? atlas_->Add(surface) : TextureAtlas::Slot{};
    if (made.slot.valid()) {
      const int page = made.slot.page;
      made.texture.texture = atlas_->PageTexture(page);
      made.texture.area = made.slot.area;
      made.texture.textureSize = {atlas_->PageWidth(page), atlas_->PageHeight(page)};
      made.texture.atlasPage = page;
    }
  } else if (surface) {
    made.texture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    made.texture.area = {0, 0, size.width, size.height};
    made.texture.textureSize = size;
  }
  if (owned && surface) SDL_FreeSurface(surface);
  if (!made.texture.texture) {
    Log::Errorf("sprite {}: cannot make a texture: {}", sprite.name, SDL_GetError());
    return nullptr;
  }
  // Counters and map change only after success, so a failed sprite leaves no entry and is tried
  // again when next asked for.
  ++made_;
  bytes_ += static_cast<std::int64_t>(size.width) * size.height * 4;
  Entry& entry = entries_[key];
  entry = made;
  return &entry.texture;
}

SDL_Surface* SpriteTextureCache::RasterizeShapes(const Sprite& sprite, TextureSize size) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, 0);
  // Shape points are in sprite pixels: a 64 x 32 sprite at 128 x 64 texels has scale 2, so (10, 5)
  // lands on (20, 10). The floor of 1 avoids dividing by zero.
  const Vec2 scale{static_cast<float>(size.width) / std::max(sprite.size.x, 1.0f),
                   static_cast<float>(size.height) / std::max(sprite.size.y, 1.0f)};
  if (SDL_Renderer* raster = SDL_CreateSoftwareRenderer(surface)) {
    SDL_SetRenderDrawBlendMode(raster, SDL_BLENDMODE_BLEND);
    std::vector<int> indices;
    std::vector<SDL_Vertex> vertices;
    for (const SpriteShape& shape : sprite.shapes) {
      triangulator_.Triangulate(shape.points, indices);
      const SDL_Color c{ToByte(shape.color.r), ToByte(shape.color.g), ToByte(shape.color.b), ToByte(shape.color.a)};
      vertices.clear();
      for (Vec2 p : shape.points) vertices.push_back({{p.x * scale.x, p.y * scale.y}, c, {0, 0}});
      SDL_RenderGeometry(raster, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()));
    }
    // SDL may queue the geometry, so it has to be flushed onto the surface before the renderer is
    // destroyed.
    SDL_RenderFlush(raster);
    SDL_DestroyRenderer(raster);
  }
  return surface;
}

void SpriteTextureCache::EndFrame() {
  ++frame_;
  FreeUndrawn(kScaledKeepFrames, kExactKeepFrames);
}

void SpriteTextureCache::FreeUndrawn(std::int64_t scaledFrames, std::int64_t exactFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    const std::int64_t keep = it->first.exact.width == 0 ? scaledFrames : exactFrames;
    // An exact copy last used in frame 10 has age 1, 2 and 3 at the next three EndFrame calls, and
    // goes at the third.
    if (frame_ - it->second.lastUsed > keep) {
      Free(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void SpriteTextureCache::Clear() {
  for (auto& [key, entry] : entries_) Free(entry);
  entries_.clear();
}

// Leaves the map entry for the caller to erase. An atlas texture is shared by its page, so just
// the slot is given back; that page must still exist, which means emptying this cache before the
// atlas is cleared.
void SpriteTextureCache::Free(Entry& entry) {
  if (entry.slot.valid())
    atlas_->Remove(entry.slot);
  else
    SDL_DestroyTexture(entry.texture.texture);
  bytes_ -= static_cast<std::int64_t>(entry.texture.size.width) * entry.texture.size.height * 4;
}

TextureSize SpriteTextureCache::ScaledSizeOf(const Sprite& sprite) const {
  const auto it = entries_.find({sprite.id, {}});
  return it == entries_.end() ? TextureSize{} : it->second.texture.size;
}

}  // namespace engine
