/*
 * Drives values from a start to an end over time and reports them through setter callbacks. The
 * entry points wrap typed getters and setters into four-float ones and take a tween from the
 * manager, which the caller then configures by chaining. An update pass advances the live tweens,
 * each reading its start value on its first step past the delay, then moves the killed ones to a
 * spare list for reuse. Killing just sets a flag, so a callback may kill or create tweens in the
 * middle of a pass.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr size_t kReservedTweens = 512;
}

Tween& Tween::SetTarget(const Object* target) {
  target_ = target;
  hasTarget_ = target != nullptr;
  // The shared token outlives the object, so TargetGone can test it without touching target_,
  // which may dangle by then.
  targetToken_ = target ? target->Token() : nullptr;
  return *this;
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  // Set before Finish, so an OnComplete that kills this tween again returns at once.
  killed_ = true;
  if (complete) Finish();
}

void Tween::Apply(float p, bool backwards) {
  if (!setter_) return;
  float e = Evaluate(ease_, backwards ? 1 - p : p);
  if (!shakePoints_.empty()) {
    // Piecewise-linear walk through the shake offsets, eased in time as a whole.
    float pos = e * static_cast<float>(shakePoints_.size());
    // At e = 1 pos equals the point count, so the index is held to the last point. With 6 points,
    // e = 0.5 gives pos 3, exactly on point 2, and e = 1 gives index 5 with fraction 1, exactly on
    // the last point.
    size_t i = std::min(static_cast<size_t>(pos), shakePoints_.size() - 1);
    Vec3 a = i == 0 ? Vec3{} : shakePoints_[i - 1];
    Vec3 off = Vec3::Lerp(a, shakePoints_[i], pos - static_cast<float>(i));
    setter_({from_[0] + off.x, from_[1] + off.y, from_[2] + off.z, 0});
    return;
  }
  TweenValue v;
  for (size_t k = 0; k < v.size(); ++k) v[k] = from_[k] + (to_[k] - from_[k]) * e;
  setter_(v);
}

void Tween::Finish() {
  if (started_ || getter_) {
    // Completed before its first step, a tween has no start value yet, and a backwards ending
    // needs one.
    if (!started_ && getter_) from_ = getter_();
    // A yoyo with an even loop count ends where it began: with 2 loops the second cycle runs back,
    // so Apply turns progress 1 into 0. With 3 loops it ends at to_.
    bool endsBackwards = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    Apply(1, endsBackwards);
  }
  if (onComplete_) {
    // Moved out first, so the callback runs at most once and may set a new one on this tween.
    auto fn = std::move(onComplete_);
    onComplete_ = nullptr;
    fn();
  }
}

bool Tween::Advance(float dt) {
  if (killed_) return false;
  // A tween whose target died ends without a setter call or OnComplete.
  if (TargetGone()) {
    killed_ = true;
    return false;
  }
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return true;
    // Time left over after the delay goes into the first cycle: a delay of 0.1 and a dt of 0.25
    // leave 0.15.
    dt = -delay_;
    delay_ = 0;
  }
  if (!started_) {
    started_ = true;
    // Read after the delay, so changes made to the value while waiting are respected.
    if (getter_) from_ = getter_();
  }
  elapsed_ += dt;
  // Must come before the loop below, which would never end for an endless tween of zero duration,
  // and before the division by duration_.
  if (duration_ <= 0) {
    killed_ = true;
    Finish();
    return false;
  }
  // One long step may cross several cycles: duration 1, 3 loops and elapsed 2.5 give cycle 2 at
  // 0.5. The last cycle is not subtracted, so reaching its end stays visible to the next test.
  while (elapsed_ >= duration_ && (loops_ < 0 || cycle_ < loops_ - 1)) {
    elapsed_ -= duration_;
    ++cycle_;
  }
  if (loops_ >= 0 && cycle_ >= loops_ - 1 && elapsed_ >= duration_) {
    killed_ = true;
    Finish();
    return false;
  }
  bool backwards = loopType_ == LoopType::Yoyo && (cycle_ % 2 == 1);
  Apply(elapsed_ / duration_, backwards);
  if (onUpdate_) onUpdate_();
  // The setter or OnUpdate may have killed the tween.
  return !killed_;
}

TweenManager::TweenManager() {
  live_.reserve(kReservedTweens);
  spare_.reserve(kReservedTweens);
}

// The reference survives growth of live_, which holds pointers, but once the tween is over the
// object may be handed out again under a new id. Keep the id to refer to it later.
Tween& TweenManager::Create(float duration) {
  std::unique_ptr<Tween> t;
  if (spare_.empty()) {
    t = std::make_unique<Tween>();
  } else {
    t = std::move(spare_.back());
    spare_.pop_back();
    *t = Tween{};
  }
  t->id_ = nextId_++;
  t->duration_ = duration;
  live_.push_back(std::move(t));
  return *live_.back();
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
  for (auto& t : live_) t->fresh_ = false;
  // Index loop: callbacks may create tweens, which wait for the next pass.
  for (size_t i = 0; i < live_.size(); ++i) {
    Tween* t = live_[i].get();
    if (t->fresh_ || t->killed_) continue;
    t->Advance(t->unscaled_ ? unscaledDt : scaledDt);
  }
  // Closes the gaps while keeping creation order. Callbacks are cleared here so that their
  // captures are released now, not at reuse.
  size_t out = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    if (live_[i]->killed_) {
      live_[i]->getter_ = nullptr;
      live_[i]->setter_ = nullptr;
      live_[i]->onComplete_ = nullptr;
      live_[i]->onUpdate_ = nullptr;
      spare_.push_back(std::move(live_[i]));
    } else {
      if (out != i) live_[out] = std::move(live_[i]);
      ++out;
    }
  }
  live_.resize(out);
}

// Killed tweens stay in live_ until the next Update sweeps them, hence the killed_ test that keeps
// them out of the count.
int TweenManager::Kill(const Object* target, bool complete) {
  int n = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    Tween* t = live_[i].get();
    if (!t->killed_ && t->hasTarget_ && t->target_ == target) {
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}

bool TweenManager::Kill(TweenId id, bool complete) {
  for (size_t i = 0; i < live_.size(); ++i) {
    Tween* t = live_[i].get();
    if (t->id_ == id && !t->killed_) {
      t->Kill(complete);
      return true;
    }
  }
  return false;
}

void TweenManager::KillAll(bool complete) {
  for (size_t i = 0; i < live_.size(); ++i) live_[i]->Kill(complete);
}

int TweenManager::PlayingCount() const {
  return static_cast<int>(std::count_if(live_.begin(), live_.end(), [](const auto& t) { return !t->killed_; }));
}

int TweenManager::PlayingCount(const Object* target) const {
  return static_cast<int>(std::count_if(live_.begin(), live_.end(), [&](const auto& t) {
    // A tween of a dead target that no pass has reached yet is not counted.
    return !t->killed_ && t->hasTarget_ && t->target_ == target && !t->TargetGone();
  }));
}

// ---- the game's entry points ----

namespace {
TweenManager& Manager() { return Engine::Get().Tweens(); }

TweenValue Pack(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 Unpack(const TweenValue& v) { return {v[0], v[1], v[2]}; }

// The callbacks hold a raw Transform pointer; setting it as target makes Advance stop before
// calling them once it is gone.
Tween& Vec3Tween(Transform* t, Vec3 to, float duration, Tweens::Vec3Getter get, Tweens::Vec3Setter set) {
  return Tweens::To(std::move(get), std::move(set), to, duration).SetTarget(t);
}
}  // namespace

Tween& Tweens::To(FloatGetter get, FloatSetter set, float to, float duration) {
  Tween& tw = Manager().Create(duration);
  tw.getter_ = [get = std::move(get)] { return TweenValue{get(), 0, 0, 0}; };
  tw.setter_ = [set = std::move(set)](const TweenValue& v) { set(v[0]); };
  tw.to_ = {to, 0, 0, 0};
  return tw;
}

Tween& Tweens::To(Vec3Getter get, Vec3Setter set, Vec3 to, float duration) {
  Tween& tw = Manager().Create(duration);
  tw.getter_ = [get = std::move(get)] { return Pack(get()); };
  tw.setter_ = [set = std::move(set)](const TweenValue& v) { set(Unpack(v)); };
  tw.to_ = Pack(to);
  return tw;
}

Tween& Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
  Tween& tw = Manager().Create(duration);
  tw.getter_ = [get = std::move(get)] {
    Color c = get();
    return TweenValue{c.r, c.g, c.b, c.a};
  };
  tw.setter_ = [set = std::move(set)](const TweenValue& v) { set(Color{v[0], v[1], v[2], v[3]}); };
  tw.to_ = {to.r, to.g, to.b, to.a};
  return tw;
}

Tween& Tweens::Value(float from, float to, float duration, FloatSetter onValue) {
  Tween& tw = Manager().Create(duration);
  tw.getter_ = [from] { return TweenValue{from, 0, 0, 0}; };
  tw.setter_ = [set = std::move(onValue)](const TweenValue& v) { set(v[0]); };
  tw.to_ = {to, 0, 0, 0};
  return tw;
}

Tween& Tweens::Move(Transform* t, Vec3 to, float duration) {
  return Vec3Tween(
      t, to, duration, [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); });
}

Tween& Tweens::MoveX(Transform* t, float to, float duration) {
  return To([t] { return t->position().x; },
            [t](float x) {
              // The position is read afresh on each step, so MoveX and MoveY can run together on
              // one transform.
              Vec3 p = t->position();
              p.x = x;
              t->SetPosition(p);
            },
            to, duration)
      .SetTarget(t);
}

Tween& Tweens::MoveY(Transform* t, float to, float duration) {
  return To([t] { return t->position().y; },
            [t](float y) {
              Vec3 p = t->position();
              p.y = y;
              t->SetPosition(p);
            },
            to, duration)
      .SetTarget(t);
}

Tween& Tweens::LocalMove(Transform* t, Vec3 to, float duration) {
  return Vec3Tween(
      t, to, duration, [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); });
}

Tween& Tweens::LocalMoveX(Transform* t, float to, float duration) {
  return To([t] { return t->localPosition().x; }, [t](float x) {
        const Vec3 p = t->localPosition();
        t->SetLocalPosition({x, p.y, p.z});
      }, to, duration).SetTarget(t);
}

Tween& Tweens::LocalMoveY(Transform* t, float to, float duration) {
  return To([t] { return t->localPosition().y; }, [t](float y) {
        const Vec3 p = t->localPosition();
        t->SetLocalPosition({p.x, y, p.z});
      }, to, duration).SetTarget(t);
}

Tween& Tweens::Scale(Transform* t, Vec3 to, float duration) {
  return Vec3Tween(
      t, to, duration, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); });
}

Tween& Tweens::Rotate(Transform* t, float toDegrees, float duration) {
  return To([t] { return t->localRotation(); }, [t](float r) { t->SetLocalRotation(r); }, toDegrees, duration).SetTarget(t);
}

Tween& Tweens::ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  // Borrowed for its getter, setter and target; with shake points present, Apply ignores the end
  // value.
  Tween& tw = LocalMove(t, t->localPosition(), duration);
  tw.SetEase(Ease::Linear);
  // A vibrato of 10 over 0.5 seconds gives 5 shakes; a very short shake still gets one.
  int shakes = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  float angle = Random::Range(0.0f, 360.0f);
  tw.shakePoints_.reserve(static_cast<size_t>(shakes) + 1);
  for (int i = 0; i < shakes; ++i) {
    // With 5 shakes the strength falls 1, 0.8, 0.6, 0.4, 0.2.
    float fade = fadeOut ? static_cast<float>(shakes - i) / static_cast<float>(shakes) : 1.0f;
    Vec2 dir = engine::Rotate(Vec2{1, 0}, angle);
    tw.shakePoints_.push_back({dir.x * strength.x * fade, dir.y * strength.y * fade, 0});
    // Each new direction turns roughly back, give or take the randomness.
    angle += 180 + Random::Range(-randomness / 2, randomness / 2);
  }
  tw.shakePoints_.push_back({});  // it always ends where it started
  return tw;
}

Tween& Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  // The delay serves as the duration of a tween without getter or setter, so Finish just runs the
  // callback. It has no target unless the caller sets one, so stopping it otherwise takes its id
  // or KillAll.
  Tween& tw = Manager().Create(delay);
  tw.SetUpdate(ignoreTimeScale).OnComplete(std::move(fn));
  return tw;
}

int Tweens::Kill(const Object* target, bool complete) { return Manager().Kill(target, complete); }
bool Tweens::Kill(TweenId id, bool complete) { return Manager().Kill(id, complete); }
void Tweens::KillAll(bool complete) { Manager().KillAll(complete); }
int Tweens::PlayingCount() { return Manager().PlayingCount(); }
int Tweens::PlayingCount(const Object* target) { return Manager().PlayingCount(target); }

}  // namespace engine
