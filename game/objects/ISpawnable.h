#pragma once

namespace game {

/// Told when a pool hands out an instance. No game class needs it yet; the pool honours it.
class ISpawnable {
 public:
  virtual ~ISpawnable() = default;
  virtual void OnSpawn() = 0;
};

}  // namespace game
