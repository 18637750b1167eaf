/*
 * Checks the page download and the list shuffle. The download tests pump engine frames until the
 * callback has delivered a text, with the empty text standing for failure. The shuffle tests need
 * no engine and seed the shared random generator themselves, so their results repeat from run to
 * run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/net/WebRequest.h"
#include "game/platform/PlatformUtils.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/platform/PlatformFixture.h"

namespace game::test {
namespace {

using engine::test::LoopbackServer;

class GetHtmlTest : public PlatformFixture {
 protected:
  LoopbackServer server;
};

// `page` is the text the callback should receive, which differs from `body` when the status is
// refused.
struct PageCase {
  int status;
  const char* body;
  const char* page;
};

// The upper edge is 298, not 299. Status 204 is accepted too, but its empty body looks the same to
// the caller as a failure.
TEST_F(GetHtmlTest, OnlyStatus200To298GivesThePage) {
  const PageCase cases[] = {
      {200, "hello", "hello"}, {204, "", ""},     {298, "late ok", "late ok"}, {299, "edge", ""},
      {301, "moved", ""},      {404, "gone", ""}, {500, "broken", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    std::string path = "/p" + std::to_string(c.status);
    server.Set(path, c.status, c.body);
    // Optional, so that a callback not yet made can be told from one that delivered an empty text.
    std::optional<std::string> page;
    auto request = PlatformUtils::GetHtml(server.Url(path), [&](const std::string& text) { page = text; });
    EXPECT_FALSE(page) << "the page arrives on a later frame";
    ASSERT_TRUE(engine::test::PumpUntil(engine(), [&] { return page.has_value(); }));
    EXPECT_EQ(*page, c.page);
  }
}

TEST_F(GetHtmlTest, NoAnswerOrNoAddressGivesTheEmptyText) {
  // Three ways to fail, a refused connection, an address that does not parse and an empty one, and
  // the callback still has to come for each.
  for (const std::string& url : {engine::test::ClosedPortUrl(), std::string("not an address"), std::string("")}) {
    SCOPED_TRACE(url);
    std::optional<std::string> page;
    auto request = PlatformUtils::GetHtml(url, [&](const std::string& text) { page = text; });
    ASSERT_TRUE(engine::test::PumpUntil(engine(), [&] { return page.has_value(); }));
    EXPECT_EQ(*page, "");
  }
}

TEST(Shuffle, PermutesInPlaceAndReachesEveryOrder) {
  engine::Random::InitState(7);
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 200; ++i) {
    std::vector<int> list{0, 1, 2};
    PlatformUtils::Shuffle(list);
    // Sorting a copy proves that no element was lost or doubled, while `list` keeps its shuffled
    // order for `seen`.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2}));
    seen.insert(list);
  }
  // Three elements have 3! = 6 orders, and 200 draws leave ample room to meet each of them.
  EXPECT_EQ(seen.size(), 6u) << "every order of three can come out";

  std::vector<std::string> none, one{"a"};
  PlatformUtils::Shuffle(none);
  PlatformUtils::Shuffle(one);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(one, std::vector<std::string>{"a"});
}

TEST(Shuffle, TheSameSeedGivesTheSameOrder) {
  auto draw = [] {
    // Seeding inside the lambda puts both draws at the same point of the random sequence.
    engine::Random::InitState(42);
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
    PlatformUtils::Shuffle(list);
    return list;
  };
  EXPECT_EQ(draw(), draw());
}

}  // namespace
}  // namespace game::test
