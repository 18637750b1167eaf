#pragma once
// TextureAtlas: the small pictures of an SDL renderer (text lines, sprites at their drawn size)
// packed into a few large textures, its pages, so that drawing them all binds one texture and not
// one each: a GPU driver pays for every texture it switches to in a frame, whatever its size. A
// page is made when the others are full and goes once its last picture does; a picture too large
// to share a page gets one of its own. Each picture is framed by a copy of its own edge texels,
// so smooth scaling never blends in a neighbour. Each shared page also holds a block of white:
// flat colours drawn through it stay on the page's texture too.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShelfPacker.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class TextureAtlas {
 public:
  /// Side of a shared page in texels.
  static constexpr int kPageSide = 512;
  /// Texels of edge copy around each picture.
  static constexpr int kPadding = 1;
  /// A picture shares a page when at least this many of its size (framed) would fit on one, and
  /// it is no taller than a page's share of shelves allows: a tall picture on a shelf of its own
  /// would take rows across the whole page.
  static constexpr int kMinPicturesPerPage = 8;
  static constexpr int kMinShelvesPerPage = 4;
  /// A shared picture's room is this many texels wider than it needs at most, so a line of text
  /// that changes by a glyph or two still fits where its previous picture was.
  static constexpr int kWidthStep = 8;

  /// Where a picture is: its page and its texels there (without the frame).
  struct Slot {
    int page = -1;
    TexelRect area;
    TexelRect room;  ///< what the page gave it, frame included
    bool valid() const { return page >= 0; }
  };

  TextureAtlas() = default;
  ~TextureAtlas() { Clear(); }
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  /// Pages are made through `renderer` from now on; the previous one's pages are freed.
  void Attach(SDL_Renderer* renderer);
  /// Called when every shared page is full, before a new one is made: the owners of the pictures
  /// remove those they can do without (not drawn lately), and the pages are tried again.
  void SetMakeRoom(std::function<void()> makeRoom) { makeRoom_ = std::move(makeRoom); }

  /// Puts `picture` on a page; an invalid slot (logged) when no page can be made for it.
  Slot Add(SDL_Surface* picture);
  /// True when a picture of `width` x `height` texels fits the room `slot` was given.
  static bool Fits(const Slot& slot, int width, int height) {
    return slot.valid() && width + 2 * kPadding <= slot.room.width && height + 2 * kPadding <= slot.room.height;
  }
  /// Puts `picture` where `slot`'s picture was when it fits the room there (true), or leaves the
  /// slot as it was (false).
  bool Replace(Slot& slot, SDL_Surface* picture);
  /// Gives the slot's room back; a page left with no picture goes.
  void Remove(const Slot& slot);
  /// Frees every page.
  void Clear();

  SDL_Texture* PageTexture(int page) const { return pages_[static_cast<size_t>(page)].texture; }
  /// A page's size in texels.
  int PageWidth(int page) const { return pages_[static_cast<size_t>(page)].width; }
  int PageHeight(int page) const { return pages_[static_cast<size_t>(page)].height; }
  /// Where to sample the page's white to draw a flat colour, in 0..1 texture coordinates; false
  /// for a page holding one large picture, which has none.
  bool WhiteAt(int page, Vec2& uv) const;

  /// Pages alive now and the bytes of their texels; pictures on them.
  int pages() const;
  std::int64_t bytes() const;
  int pictures() const;

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::unique_ptr<ShelfPacker> shelves;  ///< null on a page of one picture
    int pictures = 0;
  };

  /// A new page of `width` x `height` (shared or not) in a free entry; -1 when none was made.
  int MakePage(int width, int height, bool shared);
  /// Copies `picture` framed by its edges into `room`'s corner of `page`.
  bool Upload(int page, const TexelRect& room, SDL_Surface* picture);
  void FreePage(Page& page);

  /// Puts a room of `width` x `height` on a shared page; false when they are all full.
  bool PlaceShared(int width, int height, Slot& slot);

  SDL_Renderer* renderer_ = nullptr;
  std::function<void()> makeRoom_;
  std::vector<Page> pages_;  ///< a page that went leaves its entry for the next one
  std::vector<std::uint32_t> framed_;
};

}  // namespace engine
