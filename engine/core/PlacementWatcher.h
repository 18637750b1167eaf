#pragma once
// PlacementWatcher: told when the world placement of a transform it watches may have changed
// (the transform or an ancestor moved, turned, scaled or changed parent). The transform tells
// its watchers as it marks its subtree moved: once per stale spell, so a watcher that reads the
// placement after each call hears of every later change. A watcher is linked into the
// transform's list, so watching allocates nothing.

namespace engine {

class Transform;

class PlacementWatcher {
 public:
  PlacementWatcher() = default;
  /// A copy watches nothing.
  PlacementWatcher(const PlacementWatcher&) {}
  PlacementWatcher& operator=(const PlacementWatcher&) = delete;

  virtual void OnPlacementChanged() = 0;
  /// Leaves the list of the transform watched, if any (a transform that went took it off).
  void StopWatching();

 protected:
  ~PlacementWatcher() = default;

 private:
  friend class Transform;
  PlacementWatcher* nextWatcher_ = nullptr;
  Transform* watched_ = nullptr;
};

}  // namespace engine
