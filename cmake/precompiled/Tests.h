#pragma once
// The headers nearly every test file reads: GoogleTest, the JSON library and the standard library's
// strings, containers, streams and files. The build parses them once into a precompiled header that
// every test program reuses, instead of once per test file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
