// Where rectangles go on a page of texels: shelves filled left to right, rooms given back and
// taken again, empty shelves joined and cut anew, and no two rooms ever sharing a texel.

#include "engine/render/ShelfPacker.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace engine::test {
namespace {

bool Overlap(const TexelRect& a, const TexelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ShelfPacker, FillsShelvesLeftToRightAndOpensNewOnesBelow) {
  ShelfPacker page(100);
  struct Step {
    const char* what;
    int width, height;
    bool fits;
    TexelRect expected;
  };
  const Step steps[] = {
      {"the first goes in the corner", 40, 20, true, {0, 0, 40, 20}},
      {"the next beside it", 40, 18, true, {40, 0, 40, 18}},
      {"too wide for what is left of the shelf: a shelf below", 30, 20, true, {0, 20, 30, 20}},
      {"much shorter than the shelves: a shelf of its own", 50, 10, true, {0, 40, 50, 10}},
      {"a shelf of its height has room", 50, 9, true, {50, 40, 50, 9}},
      {"taller than the rows left", 10, 51, false, {}},
      {"wider than the page", 101, 5, false, {}},
      {"the last rows", 100, 50, true, {0, 50, 100, 50}},
      {"the page is full", 1, 1, false, {}},
  };
  for (const Step& s : steps) {
    TexelRect got;
    ASSERT_EQ(page.Add(s.width, s.height, got), s.fits) << s.what;
    if (s.fits) {
      EXPECT_EQ(got, s.expected) << s.what;
    }
  }
  EXPECT_EQ(page.count(), 6);
}

TEST(ShelfPacker, GivesRoomsBackAndJoinsEmptyShelves) {
  ShelfPacker page(100);
  TexelRect a, b, c, d;
  ASSERT_TRUE(page.Add(50, 30, a));
  ASSERT_TRUE(page.Add(50, 30, b));
  ASSERT_TRUE(page.Add(100, 30, c));
  ASSERT_TRUE(page.Add(100, 30, d));

  // A room given back is taken by the next rectangle that fits it.
  page.Remove(a);
  TexelRect again;
  ASSERT_TRUE(page.Add(45, 25, again));
  EXPECT_EQ(again, (TexelRect{0, 0, 45, 25}));

  // The middle shelf left empty joins nothing (its neighbours hold rooms) but is cut again to
  // the height of what comes next.
  page.Remove(c);
  TexelRect shorter, rest;
  ASSERT_TRUE(page.Add(100, 12, shorter));
  EXPECT_EQ(shorter, (TexelRect{0, 30, 100, 12}));
  ASSERT_TRUE(page.Add(100, 18, rest));
  EXPECT_EQ(rest, (TexelRect{0, 42, 100, 18}));

  // Empty shelves at the bottom give their rows back: the page ends where its last room does.
  EXPECT_EQ(page.usedHeight(), 90);
  page.Remove(d);
  page.Remove(rest);
  page.Remove(shorter);
  EXPECT_EQ(page.usedHeight(), 30);
  TexelRect tall;
  ASSERT_TRUE(page.Add(100, 70, tall));
  EXPECT_EQ(tall, (TexelRect{0, 30, 100, 70}));
  page.Remove(tall);
  page.Remove(again);
  page.Remove(b);
  EXPECT_EQ(page.count(), 0);
  EXPECT_EQ(page.usedHeight(), 0);
}

TEST(ShelfPacker, RoomsNeverOverlapNorLeaveThePageAsTheyComeAndGo) {
  constexpr int kSide = 256;
  ShelfPacker page(kSide);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> side(1, 80);
  std::vector<TexelRect> rooms;
  int refused = 0;
  for (int step = 0; step < 4000; ++step) {
    if (!rooms.empty() && random() % 3 == 0) {
      const size_t i = random() % rooms.size();
      page.Remove(rooms[i]);
      rooms.erase(rooms.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    TexelRect room;
    if (!page.Add(side(random), side(random), room)) {
      ++refused;
      continue;
    }
    ASSERT_GE(room.x, 0);
    ASSERT_GE(room.y, 0);
    ASSERT_LE(room.x + room.width, kSide);
    ASSERT_LE(room.y + room.height, kSide);
    for (const TexelRect& other : rooms) ASSERT_FALSE(Overlap(room, other)) << "step " << step;
    rooms.push_back(room);
  }
  EXPECT_GT(refused, 0) << "the page never filled: the sizes do not test a full page";
  EXPECT_EQ(page.count(), static_cast<int>(rooms.size()));
  for (const TexelRect& room : rooms) page.Remove(room);
  EXPECT_EQ(page.usedHeight(), 0);
}

}  // namespace
}  // namespace engine::test
