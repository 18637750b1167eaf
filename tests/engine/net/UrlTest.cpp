#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/net/PlainFileUrl.h"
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

// Only an address whose path needs no decoding or normalising is read without the URL library:
// anything else must not be taken for a file of that literal name.
TEST(Url, APlainFileAddressNamesItsPathAsWritten) {
  const struct {
    const char* url;
    std::optional<std::string> path;
  } cases[] = {
      {"file:///tmp/remote.json", "/tmp/remote.json"},
      {"file:///work/wt/content/settings.json", "/work/wt/content/settings.json"},
      {"file:///a/b-c_d~e.f", "/a/b-c_d~e.f"},
      {"file:///tmp/with%20space.json", std::nullopt},
      {"file:///tmp/a b.json", std::nullopt},
      {"file:///tmp/x.json?token=SECRET", std::nullopt},
      {"file:///tmp/x.json#part", std::nullopt},
      {"file://host/tmp/x.json", std::nullopt},
      {"file:///tmp/../etc/passwd", std::nullopt},
      {"file:///tmp/./x.json", std::nullopt},
      {"file:///tmp//x.json", std::nullopt},
      {"file:///tmp/", std::nullopt},
      {"file:///", std::nullopt},
      {"file://tmp/x.json", std::nullopt},
      {"FILE:///tmp/x.json", std::nullopt},
      {"http://127.0.0.1/x.json", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainFilePath(c.url), c.path) << c.url;
}

}  // namespace
}  // namespace engine::test
