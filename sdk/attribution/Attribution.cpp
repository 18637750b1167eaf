/*
 * Converts the attribution enums to and from text and masks tokens for output.
 */
#include "sdk/attribution/Attribution.h"

#include <array>

namespace sdk {
namespace {

// Indexed by the enum's value in both directions, so the order here must stay that of
// AttributionLogLevel.
constexpr std::array<const char*, 7> kLogLevels = {"verbose", "debug", "info", "warn", "error", "assert", "suppress"};
constexpr size_t kVisibleTokenCharacters = 4;

}  // namespace

const char* AttributionEnvironmentName(AttributionEnvironment environment) {
  return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* AttributionLogLevelName(AttributionLogLevel level) { return kLogLevels[static_cast<size_t>(level)]; }

// The match is exact, case included, and `out` is left untouched when it fails.
bool ParseAttributionEnvironment(std::string_view text, AttributionEnvironment& out) {
  if (text == "sandbox")
    out = AttributionEnvironment::Sandbox;
  else if (text == "production")
    out = AttributionEnvironment::Production;
  else
    return false;
  return true;
}

bool ParseAttributionLogLevel(std::string_view text, AttributionLogLevel& out) {
  for (size_t i = 0; i < kLogLevels.size(); ++i)
    if (text == kLogLevels[i]) {
      out = static_cast<AttributionLogLevel>(i);
      return true;
    }
  return false;
}

// A token of four characters or fewer is hidden whole, so "abcd" gives "****" while "abcdef" gives
// "**cdef".
std::string MaskToken(std::string_view token) {
  size_t hidden = token.size() > kVisibleTokenCharacters ? token.size() - kVisibleTokenCharacters : token.size();
  return std::string(hidden, '*') + std::string(token.substr(hidden));
}

}  // namespace sdk
