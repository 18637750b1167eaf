#pragma once
// WorldDrawables: the world drawables that are on, in the order they were made. A drawable joins
// when its behaviour is enabled and leaves when it is disabled or destroyed, so the render pass
// walks only what may draw, with no search through the engine's behaviours on any frame.
// Header-only, so that other modules' drawables (the skeleton animation) join without linking the
// render module's library.

#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace engine {

class WorldDrawable;

class WorldDrawables : public Subsystem {
 public:
  struct Entry {
    int serial;  ///< the behaviour's instance id: the order the drawables were made in
    WorldDrawable* drawable;
    const Behaviour* behaviour;
  };

  /// The running engine's list (added when missing).
  static WorldDrawables& Get() { return Engine::Get().GetOrAddSubsystem<WorldDrawables>(); }
  /// The running engine's list, or nullptr (no engine, or no drawable ever joined).
  static WorldDrawables* Current() { return Engine::Exists() ? Engine::Get().GetSubsystem<WorldDrawables>() : nullptr; }

  void Join(WorldDrawable* drawable, const Behaviour& behaviour) {
    const int serial = behaviour.GetInstanceID();
    entries_.insert(At(serial), {serial, drawable, &behaviour});
  }
  void Leave(const Behaviour& behaviour) {
    auto at = At(behaviour.GetInstanceID());
    if (at != entries_.begin() && std::prev(at)->behaviour == &behaviour) entries_.erase(std::prev(at));
  }
  /// The drawables that are on, oldest first.
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  /// Past the last entry made before or with `serial`.
  std::vector<Entry>::iterator At(int serial) {
    return std::upper_bound(entries_.begin(), entries_.end(), serial, [](int s, const Entry& e) { return s < e.serial; });
  }

  std::vector<Entry> entries_;
};

}  // namespace engine
