#pragma once
// Checks of the commands' numeric options. Their messages name the bound as it is written ("1 or
// more") and the text as it was typed, never a 300-digit number.

#include <optional>
#include <string>

namespace app {

/// The most simulated seconds one headless run may ask for: a day.
constexpr double kLongestRunSeconds = 86'400;

/// `text` as an int when it is one whole number and nothing more.
std::optional<int> ParseWholeNumber(const std::string& text);
/// Why `text` is no int: not a whole number, or one too large; empty when it is one.
std::string WholeNumberFault(const std::string& text);

/// Why `text` is no whole number of at least `least`; empty when it is one.
std::string WholeNumberAtLeastFault(const std::string& text, int least);
/// Why `text` is no number (whole or not) of at least `least`; empty when it is one. NaN and
/// infinities are refused.
std::string NumberAtLeastFault(const std::string& text, double least);

/// Empty when `seconds` is a length a headless run can play (more than 0, at most
/// kLongestRunSeconds), otherwise the reason, starting with `option`.
std::string CheckRunSeconds(const char* option, double seconds);

}  // namespace app
