#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {
namespace {

// Frame deltas such as 1/60 do not add up exactly; a key this close to the current time counts as
// reached, so 30 steps of 1/60 complete a 0.5 s animation on the 30th step and not the 31st.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

float TrackEntry::AnimationTime() const {
  double duration = animation->duration;
  if (duration <= 0) return 0;
  if (!loop) return static_cast<float>(std::min(trackTime, duration));
  double wrapped = std::fmod(trackTime, duration);
  // Just short of a loop boundary is the boundary itself.
  if (duration - wrapped < kTimeEpsilon) wrapped = 0;
  return static_cast<float>(wrapped);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view name, bool loop) {
  std::string_view skeletonName = data_ ? std::string_view(data_->name) : "(none)";
  if (trackIndex < 0 || trackIndex >= kTrackCount) {
    Log::Errorf("Animation track {} does not exist (skeleton {}, animation {})", trackIndex, skeletonName, name);
    return nullptr;
  }
  const Animation* animation = data_ ? data_->FindAnimation(name) : nullptr;
  if (!animation) {
    Log::Errorf("Animation not found: {} (skeleton {})", name, skeletonName);
    return nullptr;
  }
  current_ = TrackEntry{animation, loop, 0};
  started_ = false;
  ++generation_;
  Trace::EmitWith("anim", [&] { return Trace::Fields{{"obj", traceName}, {"name", name}, {"loop", loop}}; });
  return &*current_;
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) { return trackIndex == 0 && current_ ? &*current_ : nullptr; }

const TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
  return trackIndex == 0 && current_ ? &*current_ : nullptr;
}

void AnimationState::ClearTracks() {
  current_.reset();
  ++generation_;
}

void AnimationState::Update(float deltaSeconds) {
  if (!current_) return;
  double delta = static_cast<double>(deltaSeconds) * timeScale;
  if (delta <= 0) return;

  // Event and loop-end times are compared on the unwrapped time line: a firing at absolute time T
  // belongs to this update when from < T <= to.
  double from = started_ ? current_->trackTime : -std::numeric_limits<double>::infinity();
  double to = current_->trackTime + delta;
  started_ = true;
  current_->trackTime = to;

  const TrackEntry entry = *current_;  // listeners get a copy: they may replace the entry
  const std::uint64_t generation = generation_;
  const Animation& animation = *entry.animation;
  const double duration = animation.duration;
  auto inRange = [&](double t) { return t > from + kTimeEpsilon && t <= to + kTimeEpsilon; };

  if (duration <= 0) {  // a still pose: ends as soon as it plays, every update when looping
    if (std::isinf(from))
      for (const EventKey& key : animation.events)
        if (!FireEvent(entry, key, generation)) return;
    if (entry.loop || std::isinf(from)) FireComplete(entry, generation);
    return;
  }

  // Start one loop early so a loop end that float error left just behind `from` is still tested.
  double firstLoop = entry.loop && !std::isinf(from) ? std::max(0.0, std::floor(from / duration) - 1) : 0;
  for (double loop = firstLoop; loop * duration <= to + kTimeEpsilon; ++loop) {
    double start = loop * duration;
    for (const EventKey& key : animation.events)
      if (inRange(start + key.time) && !FireEvent(entry, key, generation)) return;
    if (inRange(start + duration) && !FireComplete(entry, generation)) return;
    if (!entry.loop) break;
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  if (current_) ApplyAnimation(*current_->animation, skeleton, current_->AnimationTime());
}

int AnimationState::AddCompleteListener(CompleteListener listener) {
  listeners_.push_back({nextListenerId_, std::move(listener), nullptr});
  return nextListenerId_++;
}

int AnimationState::AddEventListener(EventListener listener) {
  listeners_.push_back({nextListenerId_, nullptr, std::move(listener)});
  return nextListenerId_++;
}

void AnimationState::RemoveListener(int id) {
  for (Listener& l : listeners_) {
    if (l.id != id) continue;
    l.complete = nullptr;
    l.event = nullptr;
    hasRemoved_ = true;
  }
  if (dispatchDepth_ == 0) CompactListeners();
}

void AnimationState::CompactListeners() {
  if (!hasRemoved_) return;
  std::erase_if(listeners_, [](const Listener& l) { return !l.complete && !l.event; });
  hasRemoved_ = false;
}

bool AnimationState::FireComplete(const TrackEntry& entry, std::uint64_t generation) {
  ++dispatchDepth_;
  // Every listener hears a firing, even after an earlier one replaced the entry; listeners added
  // during the callbacks wait for the next firing.
  for (size_t i = 0, n = listeners_.size(); i < n; ++i)
    if (listeners_[i].complete) listeners_[i].complete(entry);
  if (--dispatchDepth_ == 0) CompactListeners();
  return generation == generation_;
}

bool AnimationState::FireEvent(const TrackEntry& entry, const EventKey& key, std::uint64_t generation) {
  ++dispatchDepth_;
  for (size_t i = 0, n = listeners_.size(); i < n; ++i)
    if (listeners_[i].event) listeners_[i].event(entry, key);
  if (--dispatchDepth_ == 0) CompactListeners();
  return generation == generation_;
}

}  // namespace engine
