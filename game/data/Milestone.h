#pragma once
// One road object to place: which template and at what distance along the road.

#include <cstdint>

namespace game {

struct Milestone {
  int32_t id = 0;
  float distance = 0;
};

}  // namespace game
