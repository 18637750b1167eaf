#pragma once

#include "engine/core/Component.h"

namespace game {

class Pool;

/// Marks an instance created by a pool and names its owner. Objects without it are not pooled.
class PoolIdentify : public engine::Component {
  ENGINE_COMPONENT(PoolIdentify)
  Pool* pool = nullptr;
};

}  // namespace game
