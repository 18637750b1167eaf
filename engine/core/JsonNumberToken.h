#pragma once
// The extent of a JSON number token, -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, shared by the
// game's own JSON readers so that they accept exactly the same numbers.

#include <cstddef>
#include <string_view>

namespace engine {

/// Moves `at` past the number starting there and tells whether it is written as an integer (no
/// fraction, no exponent); false, with `at` unspecified, when no number starts there.
inline bool ScanJsonNumber(std::string_view text, size_t& at, bool& integral) {
  const auto digit = [&] { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  const auto digits = [&] {
    if (!digit()) return false;
    while (digit()) ++at;
    return true;
  };
  if (at < text.size() && text[at] == '-') ++at;
  if (!digit()) return false;
  if (text[at] == '0')
    ++at;
  else
    digits();
  integral = true;
  if (at < text.size() && text[at] == '.') {
    integral = false;
    ++at;
    if (!digits()) return false;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    integral = false;
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (!digits()) return false;
  }
  return true;
}

}  // namespace engine
