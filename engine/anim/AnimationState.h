#pragma once
// Plays animations of one SkeletonData by name on track 0 and tells listeners (Observer) when a
// named event's time is passed and when a loop, or a one-shot animation, completes.
//
// A one-shot animation holds its last pose once it has completed. Listeners may set another
// animation or clear the track from inside a callback: the replaced entry then fires nothing more.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

class Skeleton;

struct TrackEntry {
  const Animation* animation = nullptr;
  bool loop = false;
  double trackTime = 0;  // seconds played since set, not wrapped

  const std::string& Name() const { return animation->name; }
  /// Where in the animation the entry is: wrapped when looping, held at the end otherwise.
  float AnimationTime() const;
};

class AnimationState {
 public:
  static constexpr int kTrackCount = 1;  // the game plays everything on track 0

  /// `data` may be null: every name is then unknown.
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  /// Starts `name` from its beginning on `trackIndex`, replacing what played there. An unknown
  /// name (or track) logs an error, changes nothing and returns null.
  /// Who this state animates, for the trace's "anim" lines (the object's name).
  std::string traceName;

  TrackEntry* SetAnimation(int trackIndex, std::string_view name, bool loop);
  /// The entry playing on `trackIndex`, or null.
  TrackEntry* GetCurrent(int trackIndex);
  const TrackEntry* GetCurrent(int trackIndex) const;
  /// Stops every track. The skeleton keeps its pose; nothing fires.
  void ClearTracks();

  /// Advances the current entry by `deltaSeconds` × `timeScale`, firing Event listeners for each
  /// event time passed and Complete listeners at the end of each loop (looping) or once at the
  /// end (one-shot), in time order. Nothing advances or fires while the scaled delta is 0.
  void Update(float deltaSeconds);
  /// Poses `skeleton` as the current entry looks now; does nothing when no entry plays.
  void Apply(Skeleton& skeleton) const;

  float timeScale = 1;

  using CompleteListener = std::function<void(const TrackEntry&)>;
  using EventListener = std::function<void(const TrackEntry&, const EventKey&)>;
  /// Each returns an id for RemoveListener. Safe to call from inside a callback.
  int AddCompleteListener(CompleteListener listener);
  int AddEventListener(EventListener listener);
  void RemoveListener(int id);

 private:
  struct Listener {
    int id;
    CompleteListener complete;
    EventListener event;
  };

  /// Calls the listeners for one firing; returns false once the entry fired for was replaced.
  bool FireComplete(const TrackEntry& entry, std::uint64_t generation);
  bool FireEvent(const TrackEntry& entry, const EventKey& key, std::uint64_t generation);
  void CompactListeners();

  std::shared_ptr<const SkeletonData> data_;
  std::optional<TrackEntry> current_;
  bool started_ = false;          // the current entry has advanced at least once (events at 0 fired)
  std::uint64_t generation_ = 0;  // bumped whenever the current entry is replaced or cleared
  // A deque so a listener added during a callback does not move the one being called.
  std::deque<Listener> listeners_;
  int nextListenerId_ = 1;
  int dispatchDepth_ = 0;
  bool hasRemoved_ = false;
};

}  // namespace engine
