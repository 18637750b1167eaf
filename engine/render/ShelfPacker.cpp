/*
 * Places rectangles on a page and takes them back, keeping the shelves touching from top to bottom
 * and each shelf's free spans sorted and joined. Add settles on a shelf, one in use, then an empty
 * one, then a new one, and Place picks the span on it. Remove undoes one placement and calls Merge
 * once the shelf is empty, so two empty shelves never lie side by side.
 */
#include "engine/render/ShelfPacker.h"

#include <algorithm>

namespace engine {

bool ShelfPacker::Add(int width, int height, TexelRect& out) {
  if (width <= 0 || height <= 0 || width > side_ || height > side_) return false;
  // The lowest shelf in use that takes the rectangle wastes the fewest rows.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    // A shelf of 40 rows takes heights from 28 to 40: at 27, 2700 is below 40 * 70 = 2800.
    if (shelf.used == 0 || shelf.height < height || height * 100 < shelf.height * kMinHeightPercent) continue;
    if (best && best->height <= shelf.height) continue;
    for (const Span& span : shelf.free)
      if (span.width >= width) {
        best = &shelf;
        break;
      }
  }
  if (best) return Place(*best, width, height, out);
  // Then the lowest empty shelf tall enough, cut to the rectangle's height.
  size_t emptyIndex = shelves_.size();
  for (size_t i = 0; i < shelves_.size(); ++i) {
    const Shelf& shelf = shelves_[i];
    if (shelf.used == 0 && shelf.height >= height &&
        (emptyIndex == shelves_.size() || shelf.height < shelves_[emptyIndex].height))
      emptyIndex = i;
  }
  if (emptyIndex < shelves_.size()) {
    Shelf& shelf = shelves_[emptyIndex];
    if (shelf.height > height) {
      // An empty shelf at y 100 with 50 rows, given a height of 30, keeps rows 100 to 129; the 20
      // rows from 130 become an empty shelf.
      const Shelf rest{shelf.y + height, shelf.height - height, {{0, side_}}, 0};
      shelf.height = height;
      shelves_.insert(shelves_.begin() + static_cast<std::ptrdiff_t>(emptyIndex) + 1, rest);
    }
    // The insert may have moved the shelves in memory, so the shelf is looked up again by index.
    return Place(shelves_[emptyIndex], width, height, out);
  }
  // Last, a new shelf below the others.
  const int top = usedHeight();
  if (top + height > side_) return false;
  shelves_.push_back({top, height, {{0, side_}}, 0});
  return Place(shelves_.back(), width, height, out);
}

bool ShelfPacker::Place(Shelf& shelf, int width, int height, TexelRect& out) {
  auto span = std::find_if(shelf.free.begin(), shelf.free.end(), [width](const Span& s) { return s.width >= width; });
  if (span == shelf.free.end()) return false;
  out = {span->x, shelf.y, width, height};
  span->x += width;
  span->width -= width;
  if (span->width == 0) shelf.free.erase(span);
  ++shelf.used;
  ++count_;
  return true;
}

void ShelfPacker::Remove(const TexelRect& rect) {
  auto shelf = std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == rect.y; });
  if (shelf == shelves_.end() || shelf->used == 0) return;
  std::vector<Span>& free = shelf->free;
  auto next = std::lower_bound(free.begin(), free.end(), rect.x, [](const Span& s, int x) { return s.x < x; });
  next = free.insert(next, {rect.x, rect.width});
  // With 0-9 and 20-29 free, giving back 10-19 joins all three into one span of 30, which a wide
  // rectangle can then use.
  if (next + 1 != free.end() && next->x + next->width == (next + 1)->x) {
    next->width += (next + 1)->width;
    free.erase(next + 1);
  }
  if (next != free.begin() && (next - 1)->x + (next - 1)->width == next->x) {
    (next - 1)->width += next->width;
    free.erase(next);
  }
  --shelf->used;
  --count_;
  if (shelf->used == 0) Merge(static_cast<size_t>(shelf - shelves_.begin()));
}

void ShelfPacker::Merge(size_t index) {
  if (index + 1 < shelves_.size() && shelves_[index + 1].used == 0) {
    // An empty shelf's free list is a single span of the full width, so adding the heights is
    // enough.
    shelves_[index].height += shelves_[index + 1].height;
    shelves_.erase(shelves_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
  }
  if (index > 0 && shelves_[index - 1].used == 0) {
    shelves_[index - 1].height += shelves_[index].height;
    shelves_.erase(shelves_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  while (!shelves_.empty() && shelves_.back().used == 0) shelves_.pop_back();
}

}  // namespace engine
