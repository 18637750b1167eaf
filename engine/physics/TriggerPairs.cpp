/*
 * Compares two sorted sets of overlaps to tell new contacts from continuing and ended ones. Pairs
 * are matched by serials alone, not by pointers, and both sets must share one ordering for the
 * single walk to work.
 */
#include "engine/physics/TriggerPairs.h"

#include <algorithm>

namespace engine {

namespace {

bool Less(const TriggerPair& p, const TriggerPair& q) {
  return p.serialA != q.serialA ? p.serialA < q.serialA : p.serialB < q.serialB;
}

bool Same(const TriggerPair& p, const TriggerPair& q) { return p.serialA == q.serialA && p.serialB == q.serialB; }

}  // namespace

TriggerPair TriggerPair::Make(Collider2D* x, std::uint64_t serialX, Collider2D* y, std::uint64_t serialY) {
  // Ordering by serial gives (5, 3) and (3, 5) the same key.
  return serialX < serialY ? TriggerPair{x, y, serialX, serialY} : TriggerPair{y, x, serialY, serialX};
}

void TriggerPairs::Update(std::vector<TriggerPair>& current, std::vector<TriggerEvent>& events) {
  std::sort(current.begin(), current.end(), Less);
  // std::unique drops only adjacent duplicates, so the sort must come first.
  current.erase(std::unique(current.begin(), current.end(), Same), current.end());

  // One merge walk over the two sorted sets. Exits go out first: a collider toggled between
  // steps leaves its old contact before it enters anew.
  enters_.clear();
  stays_.clear();
  size_t i = 0, j = 0;
  while (i < previous_.size() || j < current.size()) {
    // With (1,2), (1,4) before and (1,4), (2,3) now, (1,2) exits, (1,4) stays and (2,3) enters.
    if (j == current.size() || (i < previous_.size() && Less(previous_[i], current[j]))) {
      events.push_back({TriggerPhase::Exit, previous_[i].a, previous_[i].b});
      ++i;
    } else if (i == previous_.size() || Less(current[j], previous_[i])) {
      enters_.push_back({TriggerPhase::Enter, current[j].a, current[j].b});
      ++j;
    } else {
      stays_.push_back({TriggerPhase::Stay, current[j].a, current[j].b});
      ++i;
      ++j;
    }
  }
  events.insert(events.end(), enters_.begin(), enters_.end());
  events.insert(events.end(), stays_.begin(), stays_.end());
  previous_.swap(current);
  current.clear();
}

void TriggerPairs::Forget(const Collider2D* c) {
  // Erasing preserves the order the next walk relies on.
  std::erase_if(previous_, [c](const TriggerPair& p) { return p.a == c || p.b == c; });
}

}  // namespace engine
