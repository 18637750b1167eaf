#pragma once
// The standard headers most of the game's files read (strings, containers, algorithms, functions,
// files and streams). The build parses them once into a precompiled header that every library of
// engine/, sdk/, game/, app/ and tools/ reuses, instead of once per file. Only the standard
// library is here: a file still includes every header it uses itself.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
