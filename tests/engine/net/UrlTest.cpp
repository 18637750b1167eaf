#include <gtest/gtest.h>

#include "engine/net/Url.h"

namespace engine::test {
namespace {

struct RedactCase {
  const char* url;
  const char* logged;
};

TEST(Url, RedactKeepsWhereAndHidesWhatMayCarryTokens) {
  const RedactCase cases[] = {
      {"https://example.com/config.json", "https://example.com/config.json"},
      {"http://127.0.0.1:8080/a/b", "http://127.0.0.1:8080/a/b"},
      {"https://example.com/c?key=SECRET123&x=1", "https://example.com/c?***"},
      {"https://user:SECRET123@example.com/c#SECRET123", "https://***@example.com/c#***"},
      {"file:///tmp/remote.json", "file:///tmp/remote.json"},
      {"not an address", "<invalid address>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Url::Redact(c.url), c.logged) << c.url;
  }
}

TEST(Url, OnlyHttpHttpsAndFileAreFetchable) {
  std::string why;
  EXPECT_TRUE(Url::IsFetchable("https://example.com/"));
  EXPECT_TRUE(Url::IsFetchable("http://127.0.0.1:1/x"));
  EXPECT_TRUE(Url::IsFetchable("file:///tmp/x"));
  EXPECT_FALSE(Url::IsFetchable("ftp://example.com/x", &why));
  EXPECT_NE(why.find("ftp"), std::string::npos);
  EXPECT_FALSE(Url::IsFetchable("", &why));
  EXPECT_FALSE(Url::IsFetchable("http://exa mple.com/?token=SECRET123", &why));
  EXPECT_EQ(why.find("SECRET123"), std::string::npos) << "the reason never repeats the address";
}

}  // namespace
}  // namespace engine::test
