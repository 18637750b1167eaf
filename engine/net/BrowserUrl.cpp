// The browser's address checks: the page's own URL parser takes the place of libcurl's.
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>

#include "engine/net/Url.h"

namespace engine {
namespace {

constexpr const char* kRedacted = "***";

// The parts of an address as a JSON object (the scheme without its colon), or "" when the browser
// cannot parse it. The caller frees the text.
// (No quotes or regular expressions in here: the body passes through the C preprocessor.)
EM_JS(char*, ParseUrlParts, (const char* text), {
  var parts = String();
  try {
    var u = new URL(UTF8ToString(text));
    parts = JSON.stringify({
      scheme : u.protocol.slice(0, -1),
      user : u.username,
      host : u.hostname,
      port : u.port,
      path : u.pathname,
      query : u.search.substring(1),
      fragment : u.hash.substring(1)
    });
  } catch (e) {
  }
  var size = lengthBytesUTF8(parts) + 1;
  var out = _malloc(size);
  stringToUTF8(parts, out, size);
  return out;
});

std::optional<nlohmann::json> Parse(std::string_view url) {
  char* text = ParseUrlParts(std::string(url).c_str());
  std::string parts(text);
  std::free(text);
  if (parts.empty()) return std::nullopt;
  return nlohmann::json::parse(parts);
}

std::string Part(const nlohmann::json& parts, const char* name) { return parts.value(name, std::string()); }

}  // namespace

bool Url::IsFetchable(std::string_view url, std::string* error) {
  auto parts = Parse(url);
  if (!parts) {
    if (error) *error = "the address does not parse";
    return false;
  }
  std::string scheme = Part(*parts, "scheme");
  if (scheme != "http" && scheme != "https" && scheme != "file") {
    if (error) *error = "the scheme \"" + scheme + "\" is not fetched (http, https or file only)";
    return false;
  }
  return true;
}

std::string Url::Redact(std::string_view url) {
  auto parts = Parse(url);
  if (!parts) return "<invalid address>";
  std::string out = Part(*parts, "scheme") + "://";
  if (!Part(*parts, "user").empty()) out += std::string(kRedacted) + "@";
  out += Part(*parts, "host");
  if (std::string port = Part(*parts, "port"); !port.empty()) out += ":" + port;
  out += Part(*parts, "path");
  if (!Part(*parts, "query").empty()) out += std::string("?") + kRedacted;
  if (!Part(*parts, "fragment").empty()) out += std::string("#") + kRedacted;
  return out;
}

}  // namespace engine
