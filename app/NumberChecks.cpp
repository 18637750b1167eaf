/*
 * Checks numbers given as text and words the reason when one will not do; an empty reason means
 * the number is good. The whole text has to be used up, so "12x" and "12 " are both refused.
 */
#include "app/NumberChecks.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace app {

// from_chars takes a minus sign but no plus and no leading space, so "-5" parses while "+5" and an
// empty text do not.
std::optional<int> ParseWholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [rest, fault] = std::from_chars(text.data(), end, value);
  if (fault != std::errc() || rest != end) return std::nullopt;
  return value;
}

std::string WholeNumberFault(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [rest, fault] = std::from_chars(text.data(), end, value);
  if (fault == std::errc() && rest == end) return {};
  // On overflow from_chars still steps past all the digits, so 99999999999 is called out of range,
  // but with a letter after it, not a whole number.
  if (fault == std::errc::result_out_of_range && rest == end) return text + " is out of range";
  return "\"" + text + "\" is not a whole number";
}

std::string WholeNumberAtLeastFault(const std::string& text, int least) {
  if (std::string fault = WholeNumberFault(text); !fault.empty()) return fault;
  if (*ParseWholeNumber(text) < least) return fmt::format("{} is too small: it must be {} or more", text, least);
  return {};
}

std::string NumberAtLeastFault(const std::string& text, double least) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [rest, fault] = std::from_chars(text.data(), end, value);
  // from_chars accepts "inf" and "nan" as doubles, so they have to be turned away separately.
  if (fault != std::errc() || rest != end || !std::isfinite(value)) return "\"" + text + "\" is not a number";
  if (value < least) return fmt::format("{} is too small: it must be {} or more", text, least);
  return {};
}

std::string CheckRunSeconds(const char* option, double seconds) {
  // Written as a comparison that NaN fails, so NaN is refused too.
  if (seconds > 0 && seconds <= kLongestRunSeconds) return {};
  return fmt::format("{} must be more than 0 and at most {} (a day of simulated time)", option, kLongestRunSeconds);
}

}  // namespace app
