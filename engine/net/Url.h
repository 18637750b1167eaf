#pragma once
// Url: the checks and the log form of the addresses the game fetches.

#include <string>
#include <string_view>

namespace engine {

class Url {
 public:
  /// True when `url` parses and its scheme is one a web request may fetch (http, https, file).
  /// Otherwise false, with the reason in `error` (which never repeats the address).
  static bool IsFetchable(std::string_view url, std::string* error = nullptr);
  /// The address as it may appear in a log: scheme, host, port and path, with any user
  /// information, query and fragment (where tokens travel) replaced by "***". Text that does
  /// not parse is reduced to "<invalid address>".
  static std::string Redact(std::string_view url);
};

}  // namespace engine
