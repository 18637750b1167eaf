#pragma once
// Tweens: values driven over time with an ease, in the shape of the common mobile tweening
// libraries. A tween may have a target; it dies silently with its target, and Kill(target)
// stops every tween of that target without completing it (unless asked to).
//
//   Tweens::LocalMove(coin->transform(), {0, 2, 0}, 0.5f).SetEase(Ease::Linear)
//       .OnComplete([] { ... });

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo };

using TweenValue = std::array<float, 4>;
using TweenId = int;

class Tween {
 public:
  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  /// Number of cycles; -1 repeats forever (and never completes).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
    loops_ = loops;
    loopType_ = type;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  /// true: advances on unscaled time, so it runs while the time scale is 0.
  Tween& SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
  }
  Tween& SetTarget(const Object* target);
  Tween& OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
  }
  Tween& OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
  }
  /// Stops the tween; with complete it first jumps to its end and calls OnComplete.
  void Kill(bool complete = false);

  TweenId Id() const { return id_; }
  bool IsPlaying() const { return !killed_; }
  float Duration() const { return duration_; }

 private:
  friend class TweenManager;
  friend struct Tweens;
  using Getter = std::function<TweenValue()>;
  using Setter = std::function<void(const TweenValue&)>;

  /// Advances by dt; returns false once the tween is over.
  bool Advance(float dt);
  void Apply(float cycleProgress, bool backwards);
  void Finish();
  bool TargetGone() const { return hasTarget_ && !(targetToken_ && targetToken_->alive); }

  TweenId id_ = 0;
  float duration_ = 0;
  float delay_ = 0;
  float elapsed_ = 0;
  int cycle_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  bool unscaled_ = false;
  bool started_ = false;
  bool killed_ = false;
  bool hasTarget_ = false;
  bool fresh_ = true;  ///< created during the current update pass: waits for the next one
  const Object* target_ = nullptr;
  std::shared_ptr<LifeToken> targetToken_;
  TweenValue from_{}, to_{};
  Getter getter_;
  Setter setter_;
  std::vector<Vec3> shakePoints_;  ///< offsets for a shake; empty for value tweens
  std::function<void()> onComplete_, onUpdate_;
};

/// Owns the live tweens; the engine advances scaled and unscaled ones after the routines.
class TweenManager {
 public:
  TweenManager();
  Tween& Create(float duration);
  void Update(float scaledDt, float unscaledDt);
  int Kill(const Object* target, bool complete);
  bool Kill(TweenId id, bool complete);
  void KillAll(bool complete);
  int PlayingCount() const;
  int PlayingCount(const Object* target) const;

 private:
  std::vector<std::unique_ptr<Tween>> live_;
  std::vector<std::unique_ptr<Tween>> spare_;
  TweenId nextId_ = 1;
};

/// The game's entry points, on the running engine's manager.
struct Tweens {
  using FloatGetter = std::function<float()>;
  using FloatSetter = std::function<void(float)>;
  using Vec3Getter = std::function<Vec3()>;
  using Vec3Setter = std::function<void(Vec3)>;

  static Tween& To(FloatGetter get, FloatSetter set, float to, float duration);
  static Tween& To(Vec3Getter get, Vec3Setter set, Vec3 to, float duration);
  static Tween& To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
  /// Calls `onValue` with values from `from` to `to`.
  static Tween& Value(float from, float to, float duration, FloatSetter onValue);

  static Tween& Move(Transform* t, Vec3 to, float duration);
  static Tween& MoveX(Transform* t, float to, float duration);
  static Tween& MoveY(Transform* t, float to, float duration);
  static Tween& LocalMove(Transform* t, Vec3 to, float duration);
  static Tween& LocalMoveX(Transform* t, float to, float duration);
  static Tween& LocalMoveY(Transform* t, float to, float duration);
  static Tween& Scale(Transform* t, Vec3 to, float duration);
  static Tween& Scale(Transform* t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }
  static Tween& Rotate(Transform* t, float toDegrees, float duration);
  /// Shakes the local position around where it starts and returns there at the end.
  /// vibrato: shakes per second; randomness: degrees of freedom in each new direction.
  static Tween& ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                              bool fadeOut = true);
  static Tween& ShakePosition(Transform* t, float duration, float strength, int vibrato = 10, float randomness = 90,
                              bool fadeOut = true) {
    return ShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
  }
  /// Calls `fn` after `delay` seconds, unscaled unless asked otherwise.
  static Tween& DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);

  static int Kill(const Object* target, bool complete = false);
  static bool Kill(TweenId id, bool complete = false);
  static void KillAll(bool complete = false);
  static int PlayingCount();
  static int PlayingCount(const Object* target);
};

}  // namespace engine
