/*
 * Decides whether an address may be fetched and builds the form of it that a log may show. Both
 * entry points first try PlainFilePath, which settles simple local file addresses without calling
 * libcurl. The rest go through Parse, whose handle owns the parsed address, and Part copies single
 * pieces out of it.
 */
#include "engine/net/Url.h"

#include <curl/curl.h>

#include <memory>

#include "engine/net/PlainFileUrl.h"

namespace engine {
namespace {

constexpr const char* kRedacted = "***";

struct UrlHandleDeleter {
  void operator()(CURLU* h) const { curl_url_cleanup(h); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

/// The parsed address, or null when it does not parse.
UrlHandle Parse(std::string_view url) {
  UrlHandle h(curl_url());
  // A failed allocation looks to callers like an address that does not parse.
  if (!h) return nullptr;
  std::string text(url);
  // With flags 0, libcurl itself rejects a scheme it does not support; one it knows, such as ftp,
  // parses and is left to IsFetchable.
  if (curl_url_set(h.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return nullptr;
  return h;
}

/// A part of the address, or empty when it has none.
std::string Part(CURLU* h, CURLUPart what) {
  char* value = nullptr;
  if (curl_url_get(h, what, &value, 0) != CURLUE_OK || !value) return {};
  std::string out(value);
  // The string belongs to the caller and must go back through curl_free.
  curl_free(value);
  return out;
}

}  // namespace

bool Url::IsFetchable(std::string_view url, std::string* error) {
  if (PlainFilePath(url)) return true;
  UrlHandle h = Parse(url);
  if (!h) {
    if (error) *error = "the address does not parse";
    return false;
  }
  std::string scheme = Part(h.get(), CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https" && scheme != "file") {
    if (error) *error = "the scheme \"" + scheme + "\" is not fetched (http, https or file only)";
    return false;
  }
  return true;
}

std::string Url::Redact(std::string_view url) {
  if (PlainFilePath(url)) return std::string(url);  // no user, query or fragment to hide
  UrlHandle h = Parse(url);
  if (!h) return "<invalid address>";
  std::string out = Part(h.get(), CURLUPART_SCHEME) + "://";
  // The password is not read, so one mark covers both.
  if (!Part(h.get(), CURLUPART_USER).empty()) out += std::string(kRedacted) + "@";
  out += Part(h.get(), CURLUPART_HOST);
  // Without flags, libcurl reports only a port written in the address, not the scheme's default.
  if (std::string port = Part(h.get(), CURLUPART_PORT); !port.empty()) out += ":" + port;
  out += Part(h.get(), CURLUPART_PATH);
  if (!Part(h.get(), CURLUPART_QUERY).empty()) out += std::string("?") + kRedacted;
  if (!Part(h.get(), CURLUPART_FRAGMENT).empty()) out += std::string("#") + kRedacted;
  return out;
}

}  // namespace engine
