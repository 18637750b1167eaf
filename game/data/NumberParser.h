#pragma once
// Number reading for the level tables. The placement and scan strings were authored with a
// lenient "currency" number style: white space around the number, one sign before or after it,
// parentheses for a negative value, one currency sign, ',' thousands separators and a '.'
// decimal point, no exponent. Independent of the process locale.

#include <cstdint>
#include <string_view>

namespace game {

class NumberParser {
 public:
  /// Reads a whole 32-bit integer in the currency style. A fractional part is accepted only when
  /// it is zero ("12.0"); a value outside the 32-bit range fails. Returns false and leaves `out`
  /// unchanged when the text is not such a number.
  static bool ParseCurrencyInt(std::string_view text, int32_t& out);

  /// Reads a 32-bit float in the currency style. A magnitude beyond the float range reads as
  /// infinity, as the authoring tools' own reader did.
  static bool ParseCurrencyFloat(std::string_view text, float& out);

  /// Reads a plain decimal: white space around it, a leading sign, digits with an optional '.'
  /// fraction and an optional exponent. Non-finite results fail.
  static bool ParseDecimalFloat(std::string_view text, float& out);
};

}  // namespace game
