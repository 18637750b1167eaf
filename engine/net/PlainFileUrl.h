#pragma once
// PlainFilePath: the local file a plain file:// address names, read without the URL library.
// The headless runs probe their connectivity through such an address, and mapping the whole
// HTTP client (and the TLS, name and compression libraries under it) only to read one file costs
// more than the rest of their start.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The absolute path of a "file:///..." address whose path needs no decoding and no
/// normalising: only letters, digits and "/._-~", no empty, "." or ".." segment, and so no host,
/// query, fragment, percent sign or space. Nullopt for every other address, which the URL
/// library parses as it always has.
inline std::optional<std::string> PlainFilePath(std::string_view url) {
  constexpr std::string_view kPrefix = "file://";
  if (!url.starts_with(kPrefix)) return std::nullopt;
  const std::string_view path = url.substr(kPrefix.size());
  if (path.size() < 2 || path.front() != '/') return std::nullopt;
  size_t segmentStart = 1;
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      const std::string_view segment = path.substr(segmentStart, i - segmentStart);
      if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
      segmentStart = i + 1;
      continue;
    }
    const char c = path[i];
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-' || c == '~';
    if (!plain) return std::nullopt;
  }
  return std::string(path);
}

}  // namespace engine
