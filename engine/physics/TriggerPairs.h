#pragma once
// TriggerPairs: turns the set of trigger overlaps after each physics step into enter, stay and
// exit events by comparing it with the set after the previous step. Pairs are keyed by the
// colliders' enable serials, so a collider switched off and on between two steps ends its old
// contacts and starts new ones.

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;

struct TriggerPair {
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  std::uint64_t serialA = 0;  ///< the lower of the two serials
  std::uint64_t serialB = 0;

  /// The pair with its colliders in canonical order.
  static TriggerPair Make(Collider2D* x, std::uint64_t serialX, Collider2D* y, std::uint64_t serialY);
};

enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Stay;
  Collider2D* a = nullptr;  ///< null once the collider was forgotten during dispatch
  Collider2D* b = nullptr;
};

class TriggerPairs {
 public:
  /// `current`: the overlaps after this step, in any order, duplicates allowed. Appends to
  /// `events` the exits, then the enters, then the stays, and keeps `current` for the next
  /// step (`current` comes back empty, its storage swapped in from the old set).
  void Update(std::vector<TriggerPair>& current, std::vector<TriggerEvent>& events);
  /// Drops every pair with `c` without an event (the collider is going away).
  void Forget(const Collider2D* c);
  const std::vector<TriggerPair>& pairs() const { return previous_; }

 private:
  std::vector<TriggerPair> previous_;         ///< sorted by serials, no duplicates
  std::vector<TriggerEvent> enters_, stays_;  ///< scratch kept between steps
};

}  // namespace engine
