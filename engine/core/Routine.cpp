/*
 * Runs coroutine chains by keeping one entry per started routine. A wait writes its kind, stamp
 * and target into the entry; a phase pass compares these with the clocks and resumes the entry's
 * leaf, the innermost coroutine. Awaiting another routine moves the leaf down, and its end moves
 * it back up. Finished or stopped entries are only marked, then collected once no routine is being
 * resumed, since a frame must not be destroyed while it runs.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Runs when a coroutine reaches its end. A nested one hands control straight to its parent by
// returning the parent's handle, which avoids stacking resume calls; a root has no parent, so it
// marks the entry done and returns to the scheduler.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.entry) p.entry->leaf = p.continuation;
    return p.continuation;
  }
  if (p.entry) p.entry->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // Exceptions never cross the engine's borders; a throwing routine is a bug worth stopping on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Errorf("routine threw: {}", e.what());
  } catch (...) {
    Log::Error("routine threw an unknown exception");
  }
  std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// The child shares the parent's entry, so a wait inside it is recorded where the scheduler looks.
// It was created suspended, and returning its handle starts it at once.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  RoutineEntry* e = parent.promise().entry;
  h_.promise().entry = e;
  h_.promise().continuation = parent;
  if (e) {
    e->leaf = h_;
    e->kind = WaitKind::None;
  }
  return h_;
}

void detail::WaitAwaiter::Arm(RoutineEntry* e) const noexcept {
  if (!e) return;
  e->kind = kind;
  // Clearing the predicate here means PredicateAwaiter has to set its own after calling Arm, not
  // before.
  e->pred = nullptr;
  e->predObj = nullptr;
  switch (kind) {
    case WaitKind::FixedStep: e->stamp = Time::fixedStepCount; break;
    case WaitKind::Seconds:
      // The stamp makes even Seconds(0) last a frame: armed in frame 10, its target is already
      // met, but Ready() refuses until frame 11.
      e->stamp = Time::frameCount;
      e->target = Time::time + amount;
      break;
    case WaitKind::Realtime:
      e->stamp = Time::frameCount;
      e->target = Time::realtimeSinceStartup + amount;
      break;
    default: e->stamp = Time::frameCount; break;
  }
}

RoutineScheduler::~RoutineScheduler() {
  Clear();
  for (RoutineEntry* e : free_) delete e;
}

void RoutineScheduler::Clear() {
  for (RoutineEntry* e : entries_) e->stopped = true;
  Collect();
}

// Runs the routine up to its first wait before returning, so it may already be finished when the
// caller gets the id. An empty routine gives 0, which no real routine has because ids count up
// from 1.
RoutineId RoutineScheduler::Start(Behaviour* host, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  RoutineEntry* e;
  if (free_.empty()) {
    e = new RoutineEntry;
  } else {
    e = free_.back();
    free_.pop_back();
  }
  *e = RoutineEntry{};
  e->id = nextId_++;
  e->host = host;
  e->root = h;
  e->leaf = h;
  h.promise().entry = e;
  entries_.push_back(e);
  // Copied before Collect, which may put the entry on the free list for reuse.
  RoutineId id = e->id;
  Resume(e);
  if (depth_ == 0) Collect();
  return id;
}

// Inside a resume this only marks the entry: a routine that stops itself runs on to its next
// suspension, and its frame is destroyed by a later Collect.
void RoutineScheduler::Stop(RoutineId id) {
  for (RoutineEntry* e : entries_)
    if (e->id == id) e->stopped = true;
  if (depth_ == 0) Collect();
}

void RoutineScheduler::StopAll(const Behaviour* host) {
  for (RoutineEntry* e : entries_)
    if (e->host == host) e->stopped = true;
  if (depth_ == 0) Collect();
}

int RoutineScheduler::ActiveCount() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const RoutineEntry* e) { return !e->done && !e->stopped; }));
}

void RoutineScheduler::Resume(RoutineEntry* e) {
  e->kind = WaitKind::None;
  e->running = true;
  ++depth_;
  e->leaf.resume();
  --depth_;
  e->running = false;
}

bool RoutineScheduler::Ready(const RoutineEntry& e, WaitKind phase) const {
  // The running test keeps a nested pass from resuming a coroutine that is already executing.
  if (e.done || e.stopped || e.running) return false;
  switch (e.kind) {
    case WaitKind::FixedStep: return phase == WaitKind::FixedStep && Time::fixedStepCount > e.stamp;
    // There is no stamp test, so a wait armed earlier in a frame ends in that same frame's
    // end-of-frame pass.
    case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
    case WaitKind::NextFrame: return phase == WaitKind::NextFrame && Time::frameCount > e.stamp;
    case WaitKind::Seconds: return phase == WaitKind::NextFrame && Time::frameCount > e.stamp && Time::time >= e.target;
    case WaitKind::Realtime:
      return phase == WaitKind::NextFrame && Time::frameCount > e.stamp && Time::realtimeSinceStartup >= e.target;
    case WaitKind::Until: return phase == WaitKind::NextFrame && Time::frameCount > e.stamp && e.pred(e.predObj);
    case WaitKind::While: return phase == WaitKind::NextFrame && Time::frameCount > e.stamp && !e.pred(e.predObj);
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::RunPhase(WaitKind phase) {
  // Routines started during the pass are in the list but have just run; they wait for a later
  // frame, which Ready() sees through their stamps.
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Indexing is needed because a resumed routine may call Start, which can reallocate entries_.
    RoutineEntry* e = entries_[i];
    if (Ready(*e, phase)) Resume(e);
  }
  Collect();
}

void RoutineScheduler::RunFixedStep() { RunPhase(WaitKind::FixedStep); }
void RoutineScheduler::RunFrame() { RunPhase(WaitKind::NextFrame); }
void RoutineScheduler::RunEndOfFrame() { RunPhase(WaitKind::EndOfFrame); }

// Compacts the list in place, keeping order: with A, B (done) and C, B is freed, C moves to slot 1
// and the list shrinks to 2.
void RoutineScheduler::Collect() {
  if (depth_ > 0) return;
  size_t out = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    RoutineEntry* e = entries_[i];
    if ((e->done || e->stopped) && !e->running) {
      // Destroying the root frame destroys the routines it awaits with it.
      std::coroutine_handle<> root = e->root;
      e->root = {};
      free_.push_back(e);
      // Destructors of the frame's locals may call Stop; the raised depth keeps that from starting
      // a second Collect over the half-compacted list.
      ++depth_;
      if (root) root.destroy();
      --depth_;
    } else {
      entries_[out++] = e;
    }
  }
  entries_.resize(out);
}

}  // namespace engine
