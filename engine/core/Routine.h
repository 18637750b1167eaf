#pragma once
// Routines: frame-driven sequences written as C++20 coroutines and hosted by a Behaviour.
//
//   Routine Behaviourish::LookSchedule() {
//     co_await Wait::Until([&] { return player->DistanceTraveled() >= d; });
//     co_await Wait::Seconds(1);
//   }
//   StartCoroutine(LookSchedule());
//
// A routine runs synchronously until its first wait; after that the engine resumes it in its
// frame phase. Time and frame waits last at least until the next frame (or fixed step). Until and
// While go straight on when their condition already holds, so several steps that wait on the
// same distance all run in one frame; a loop must therefore not wait on a condition alone.

#include <coroutine>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Behaviour;
class RoutineScheduler;
struct RoutineEntry;

using RoutineId = std::int64_t;

enum class WaitKind : std::uint8_t { None, NextFrame, FixedStep, Seconds, Realtime, Until, While, EndOfFrame };

/// The bookkeeping of one started routine; owned by the scheduler.
struct RoutineEntry {
  RoutineId id = 0;
  Behaviour* host = nullptr;
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;  ///< the innermost routine being run
  WaitKind kind = WaitKind::None;
  double target = 0;
  std::int64_t stamp = 0;
  bool (*pred)(void*) = nullptr;
  void* predObj = nullptr;
  bool done = false;
  bool stopped = false;
  bool running = false;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// `co_await other()` runs the other routine inside this one and resumes when it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : h_(h) {}
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  Handle h_;
};

namespace detail {
/// Shared base of the waits: records the wait on the routine's entry and suspends.
struct WaitAwaiter {
  WaitKind kind;
  double amount = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { Arm(h.promise().entry); }
  void await_resume() const noexcept {}
  void Arm(RoutineEntry* e) const noexcept;
};

template <class F, bool kWhile>
struct PredicateAwaiter {
  F pred;
  bool await_ready() noexcept { return kWhile ? !pred() : pred(); }
  void await_suspend(Routine::Handle h) noexcept {
    WaitAwaiter{kWhile ? WaitKind::While : WaitKind::Until}.Arm(h.promise().entry);
    h.promise().entry->pred = &Thunk;
    h.promise().entry->predObj = this;
  }
  void await_resume() const noexcept {}
  static bool Thunk(void* self) { return static_cast<PredicateAwaiter*>(self)->pred(); }
};
}  // namespace detail

/// The things a routine can wait for.
struct Wait {
  static detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
  static detail::WaitAwaiter FixedStep() { return {WaitKind::FixedStep}; }
  /// Scaled seconds: stands still while the time scale is 0.
  static detail::WaitAwaiter Seconds(double s) { return {WaitKind::Seconds, s}; }
  /// Unscaled seconds.
  static detail::WaitAwaiter Realtime(double s) { return {WaitKind::Realtime, s}; }
  static detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }
  /// Goes on at once when `pred` is true, else on the first frame on which it is.
  template <class F>
  static detail::PredicateAwaiter<F, false> Until(F pred) {
    static_assert(std::is_trivially_destructible_v<F>,
                  "capture only references and plain pointers in a wait's predicate; keep handles in locals");
    return {std::move(pred)};
  }
  /// Goes on at once when `pred` is false, else on the first frame on which it is.
  template <class F>
  static detail::PredicateAwaiter<F, true> While(F pred) {
    static_assert(std::is_trivially_destructible_v<F>,
                  "capture only references and plain pointers in a wait's predicate; keep handles in locals");
    return {std::move(pred)};
  }
  // GCC 12 can destroy a temporary of a co_await expression twice: a predicate that owned
  // something (a handle, a string) would give it back twice, so predicates may own nothing.
};

/// Owns the started routines and resumes them in the engine's frame phases.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineId Start(Behaviour* host, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Behaviour* host);
  /// Resumes the routines whose wait belongs to the phase and is over.
  void RunFixedStep();
  void RunFrame();
  void RunEndOfFrame();
  int ActiveCount() const;
  /// Destroys every routine's frame (engine shutdown).
  void Clear();

 private:
  void Resume(RoutineEntry* e);
  bool Ready(const RoutineEntry& e, WaitKind phase) const;
  void RunPhase(WaitKind phase);
  void Collect();

  std::vector<RoutineEntry*> entries_;
  std::vector<RoutineEntry*> free_;
  RoutineId nextId_ = 1;
  int depth_ = 0;  ///< nested resumes; frames are destroyed only at depth 0
};

}  // namespace engine
