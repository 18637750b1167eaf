/*
 * Packs surfaces into page textures and hands out slots that name a page by its index. Add tries
 * the shared pages, then asks for room through the callback and tries again, and makes a new page
 * last. Upload writes the picture and its frame, using one scratch buffer kept between calls. A
 * count of pictures per page decides when Remove frees it. Since slots hold indexes, a freed page
 * leaves an empty entry in place and the others do not move.
 */
#include "engine/render/TextureAtlas.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

/// The white block of a shared page: two texels square, framed, in the page's top-left corner.
constexpr int kWhiteSide = 2 + 2 * TextureAtlas::kPadding;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

// For values of zero or more: 61 with step 8 gives 68 / 8 * 8 = 64, and 64 stays 64.
int RoundUp(int value, int step) { return (value + step - 1) / step * step; }

}  // namespace

void TextureAtlas::Attach(SDL_Renderer* renderer) {
  // Slots given out before this no longer name a page and must be dropped by their owners.
  Clear();
  renderer_ = renderer;
}

TextureAtlas::Slot TextureAtlas::Add(SDL_Surface* picture) {
  if (!renderer_ || !picture || picture->w <= 0 || picture->h <= 0) return {};
  const int width = picture->w + 2 * kPadding, height = picture->h + 2 * kPadding;
  // A 254 x 126 picture is 256 x 128 framed, and eight of those fill 512 x 512 exactly, so it
  // shares. One texel more in either direction gets a page of its own.
  const bool shared = width <= kPageSide && height <= kPageSide / kMinShelvesPerPage &&
                      static_cast<std::int64_t>(width) * height * kMinPicturesPerPage <=
                          static_cast<std::int64_t>(kPageSide) * kPageSide;
  Slot slot;
  if (shared) {
    const int roomWidth = std::min(kPageSide, RoundUp(width, kWidthStep));
    if (!PlaceShared(roomWidth, height, slot) && makeRoom_) {
      // The callback may call Remove and free whole pages, so no reference into the page list is
      // held across it.
      makeRoom_();
      PlaceShared(roomWidth, height, slot);
    }
    if (!slot.valid()) {
      const int page = MakePage(kPageSide, kPageSide, true);
      if (page < 0 || !pages_[static_cast<size_t>(page)].shelves->Add(roomWidth, height, slot.room)) return {};
      slot.page = page;
    }
  } else {
    slot.page = MakePage(width, height, false);
    if (slot.page < 0) return {};
    slot.room = {0, 0, width, height};
  }
  // Counted before the upload so that a failure can go through Remove, which takes the count back
  // and frees the page if this was its first picture.
  ++pages_[static_cast<size_t>(slot.page)].pictures;
  if (!Upload(slot.page, slot.room, picture)) {
    Remove(slot);
    return {};
  }
  // Skips the frame: a room at (100, 40) puts the picture at (101, 41).
  slot.area = {slot.room.x + kPadding, slot.room.y + kPadding, picture->w, picture->h};
  return slot;
}

bool TextureAtlas::PlaceShared(int width, int height, Slot& slot) {
  // The first page with room wins. Freed entries and single-picture pages have no packer and are
  // passed over.
  for (size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i].shelves && pages_[i].shelves->Add(width, height, slot.room)) {
      slot.page = static_cast<int>(i);
      return true;
    }
  return false;
}

bool TextureAtlas::Replace(Slot& slot, SDL_Surface* picture) {
  if (!picture || !Fits(slot, picture->w, picture->h)) return false;
  if (!Upload(slot.page, slot.room, picture)) return false;
  // The room keeps its full size, so a later picture may grow back into it. Old texels beyond a
  // smaller picture's frame remain, but lie outside the new area.
  slot.area = {slot.room.x + kPadding, slot.room.y + kPadding, picture->w, picture->h};
  return true;
}

// The slot itself is not reset, so it must be given back just once: a second call would lower the
// count for a picture still on the page.
void TextureAtlas::Remove(const Slot& slot) {
  if (!slot.valid()) return;
  Page& page = pages_[static_cast<size_t>(slot.page)];
  if (page.shelves) page.shelves->Remove(slot.room);
  if (--page.pictures == 0) FreePage(page);
}

void TextureAtlas::Clear() {
  for (Page& page : pages_) FreePage(page);
  pages_.clear();
}

int TextureAtlas::MakePage(int width, int height, bool shared) {
  if (!renderer_) return -1;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    Log::Errorf("cannot make a {} x {} texture: {}", width, height, SDL_GetError());
    return -1;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Reuses the entry of a freed page, so the list grows only when there is none.
  auto entry = std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture == nullptr; });
  if (entry == pages_.end()) entry = pages_.insert(pages_.end(), Page{});
  *entry = {texture, width, height, nullptr, 0};
  if (shared) {
    entry->shelves = std::make_unique<ShelfPacker>(width);
    TexelRect white;
    // The white block is not counted as a picture, so it does not keep an otherwise empty page
    // alive.
    entry->shelves->Add(kWhiteSide, kWhiteSide, white);  // the first place on an empty page: the corner
    framed_.assign(static_cast<size_t>(kWhiteSide) * kWhiteSide, kOpaqueWhite);
    const SDL_Rect rect{white.x, white.y, white.width, white.height};
    SDL_UpdateTexture(texture, &rect, framed_.data(), kWhiteSide * static_cast<int>(sizeof(std::uint32_t)));
  }
  return static_cast<int>(entry - pages_.begin());
}

bool TextureAtlas::Upload(int page, const TexelRect& room, SDL_Surface* picture) {
  SDL_Surface* converted = picture->format->format == SDL_PIXELFORMAT_ARGB8888
                               ? picture
                               : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!converted || (SDL_MUSTLOCK(converted) && SDL_LockSurface(converted) != 0)) {
    Log::Errorf("cannot read a picture for a texture: {}", SDL_GetError());
    if (converted && converted != picture) SDL_FreeSurface(converted);
    return false;
  }
  // The picture goes in as it is; around it, its edge texels repeated: what a sampler clamped to
  // the picture's edge would read. The frame is sent in strips so that no copy of a large
  // picture is kept.
  SDL_Texture* texture = PageTexture(page);
  const int w = converted->w, h = converted->h, framedWidth = w + 2 * kPadding;
  auto row = [converted](int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(converted->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * converted->pitch);
  };
  auto send = [&](const SDL_Rect& rect, const void* texels, int pitch) {
    return SDL_UpdateTexture(texture, &rect, texels, pitch) == 0;
  };
  // Sent straight from the surface with its own pitch, which may be wider than the row of texels.
  bool sent = send({room.x + kPadding, room.y + kPadding, w, h}, converted->pixels, converted->pitch);
  // Above and below: the first and last rows, their corners included.
  for (const auto& [sourceRow, y] : {std::pair{0, room.y}, std::pair{h - 1, room.y + kPadding + h}}) {
    framed_.resize(static_cast<size_t>(framedWidth) * kPadding);
    for (int copy = 0; copy < kPadding; ++copy) {
      std::uint32_t* out = framed_.data() + static_cast<size_t>(copy) * static_cast<size_t>(framedWidth);
      // The corner texels take the colour of the row's end: a row A B C becomes A A B C C.
      std::fill(out, out + kPadding, row(sourceRow)[0]);
      std::copy(row(sourceRow), row(sourceRow) + w, out + kPadding);
      std::fill(out + kPadding + w, out + framedWidth, row(sourceRow)[w - 1]);
    }
    // After one failed send the rest are skipped, and the function reports failure.
    sent = sent && send({room.x, y, framedWidth, kPadding}, framed_.data(),
                        framedWidth * static_cast<int>(sizeof(std::uint32_t)));
  }
  // Left and right: the first and last columns.
  for (const auto& [sourceColumn, x] : {std::pair{0, room.x}, std::pair{w - 1, room.x + kPadding + w}}) {
    // A column is not contiguous in the surface, so it is gathered into the buffer as a strip
    // kPadding wide and h high.
    framed_.resize(static_cast<size_t>(h) * kPadding);
    for (int y = 0; y < h; ++y)
      std::fill_n(framed_.data() + static_cast<size_t>(y) * kPadding, kPadding, row(y)[sourceColumn]);
    sent = sent && send({x, room.y + kPadding, kPadding, h}, framed_.data(),
                        kPadding * static_cast<int>(sizeof(std::uint32_t)));
  }
  if (SDL_MUSTLOCK(converted)) SDL_UnlockSurface(converted);
  if (converted != picture) SDL_FreeSurface(converted);
  if (!sent) Log::Errorf("cannot fill a texture: {}", SDL_GetError());
  return sent;
}

void TextureAtlas::FreePage(Page& page) {
  if (page.texture) SDL_DestroyTexture(page.texture);
  // Resetting the entry destroys the packer and nulls the texture, which is how MakePage
  // recognises a free entry.
  page = {};
}

bool TextureAtlas::WhiteAt(int page, Vec2& uv) const {
  if (page < 0 || static_cast<size_t>(page) >= pages_.size()) return false;
  const Page& p = pages_[static_cast<size_t>(page)];
  if (!p.shelves) return false;
  // The centre of the block: between its two white texels across and down.
  const float centre = static_cast<float>(kWhiteSide) / 2;
  // On a 512 page this is 2 / 512 = 0.00390625. White lies on both sides of that point, so smooth
  // sampling picks up no other colour.
  uv = {centre / static_cast<float>(p.width), centre / static_cast<float>(p.height)};
  return true;
}

int TextureAtlas::pages() const {
  return static_cast<int>(std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture; }));
}

std::int64_t TextureAtlas::bytes() const {
  std::int64_t total = 0;
  // Freed entries have zero width and height and add nothing; a shared page adds 512 * 512 * 4 =
  // 1048576.
  for (const Page& p : pages_) total += static_cast<std::int64_t>(p.width) * p.height * 4;
  return total;
}

int TextureAtlas::pictures() const {
  int total = 0;
  for (const Page& p : pages_) total += p.pictures;
  return total;
}

}  // namespace engine
