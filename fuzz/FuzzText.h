#pragma once
// The bytes a fuzzer hands a target, as the text a reader is given.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

/// A broken promise of a reader: abort, so the fuzzer keeps the input.
#define FUZZ_REQUIRE(condition)         \
  do {                                  \
    if (!(condition)) __builtin_trap(); \
  } while (0)

}  // namespace fuzz
