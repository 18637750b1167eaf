#pragma once
// ShelfPacker: where rectangles go on one square page of texels. Rectangles sit on shelves, rows
// as tall as the first rectangle put there, filled left to right; a new shelf opens below the
// last one. A rectangle given back frees its span of the shelf for the next one that fits; a shelf
// left empty joins the empty shelves beside it and is cut again to the height of what comes next,
// and empty shelves at the bottom give their rows back to the page.

#include <cstddef>
#include <vector>

namespace engine {

/// A rectangle of texels on a page.
struct TexelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const TexelRect&) const = default;
};

class ShelfPacker {
 public:
  /// A shelf takes rectangles down to this share of its height, so short pictures do not waste
  /// the rows of a tall shelf while a shelf of their own height could open.
  static constexpr int kMinHeightPercent = 70;

  explicit ShelfPacker(int side) : side_(side) {}

  /// A free place of `width` x `height` texels; false when the page has none.
  bool Add(int width, int height, TexelRect& out);
  /// Gives back a rectangle Add returned (and not given back since).
  void Remove(const TexelRect& rect);

  int side() const { return side_; }
  /// Rectangles on the page now.
  int count() const { return count_; }
  /// Rows from the top down to the end of the last shelf.
  int usedHeight() const { return shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height; }

 private:
  struct Span {
    int x, width;
  };
  struct Shelf {
    int y, height;
    std::vector<Span> free;  ///< in x order, never touching
    int used = 0;            ///< rectangles on the shelf
  };

  bool Place(Shelf& shelf, int width, int height, TexelRect& out);
  /// Joins the empty shelf at `index` with empty neighbours and drops empty shelves at the bottom.
  void Merge(std::size_t index);

  int side_;
  std::vector<Shelf> shelves_;  ///< top to bottom, touching
  int count_ = 0;
};

}  // namespace engine
