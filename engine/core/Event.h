#pragma once
// Event<Args...>: a list of listeners, the Observer pattern the game's callbacks use
// (gold changes, scene changes, button clicks).
//
// Contract:
// - Invoke calls the listeners in the order added. A listener removed during a call (by itself
//   or by another listener) is not called after its removal; one added during a call waits for
//   the next call.
// - Invoke allocates nothing; only Add does.
// - An event belongs to its owner. Copying the owner (Instantiate copies a component's fields)
//   gives the copy an event with no listeners: the original's closures are bound to the
//   original's objects. Moving keeps the listeners.
// - A listener added with Subscribe stays while its Subscription lives; the subscription goes
//   safely before or after the event.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// A listener's place on an event, removed when the subscription goes (or is reset): the owner
/// keeps one as a field instead of an id to remove by hand. It may outlive its event, whose
/// going leaves it with nothing to remove. A copy subscribes to nothing, as a copied component
/// must not remove the original's listener.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
  Subscription(const Subscription&) {}
  Subscription& operator=(const Subscription&) {
    Reset();
    return *this;
  }
  Subscription(Subscription&& o) noexcept : remove_(std::exchange(o.remove_, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      remove_ = std::exchange(o.remove_, nullptr);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  /// Removes the listener now; nothing when it is gone already.
  void Reset() {
    if (auto remove = std::exchange(remove_, nullptr)) remove();
  }
  explicit operator bool() const { return static_cast<bool>(remove_); }

 private:
  std::function<void()> remove_;
};

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) = delete;
  Event(Event&& o) : state_(std::exchange(o.state_, std::make_shared<State>())) {}
  Event& operator=(Event&& o) {
    state_ = std::exchange(o.state_, std::make_shared<State>());
    return *this;
  }

  /// Adds a listener; the id removes it again.
  int Add(Listener listener) { return state_->Add(std::move(listener)); }
  /// Adds a listener that stays until the returned subscription goes.
  [[nodiscard]] Subscription Subscribe(Listener listener) {
    const int id = state_->Add(std::move(listener));
    return Subscription([weak = std::weak_ptr<State>(state_), id] {
      if (std::shared_ptr<State> state = weak.lock()) state->Remove(id);
    });
  }
  void Remove(int id) { state_->Remove(id); }
  void RemoveAll() {
    for (size_t i = state_->listeners.size(); i-- > 0;) state_->Drop(i);
  }
  int Count() const {
    int live = 0;
    for (const auto& entry : state_->listeners) live += entry->id != kRemoved;
    return live;
  }

  /// Calls every listener in the order added (see the contract above).
  void Invoke(Args... args) {
    // Held for the call: a listener may destroy the event's owner.
    const std::shared_ptr<State> state = state_;
    ++state->invoking;
    // Entries stay where they are while a call runs (removals only mark them), and each is
    // held by pointer, so a listener that adds others does not move the one running.
    const size_t count = state->listeners.size();
    for (size_t i = 0; i < count; ++i) {
      Entry& entry = *state->listeners[i];
      if (entry.id != kRemoved) entry.fn(args...);
    }
    if (--state->invoking == 0 && state->hasRemoved) state->Compact();
  }

 private:
  static constexpr int kRemoved = 0;
  struct Entry {
    int id;
    Listener fn;
  };
  struct State {
    std::vector<std::unique_ptr<Entry>> listeners;
    int nextId = 1;
    int invoking = 0;
    bool hasRemoved = false;

    int Add(Listener listener) {
      listeners.push_back(std::make_unique<Entry>(Entry{nextId, std::move(listener)}));
      return nextId++;
    }
    void Remove(int id) {
      for (size_t i = 0; i < listeners.size(); ++i)
        if (listeners[i]->id == id) {
          Drop(i);
          return;
        }
    }
    void Drop(size_t i) {
      if (invoking == 0) {
        listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
      // The entry may be the one running: it is only marked now and goes when the call ends.
      listeners[i]->id = kRemoved;
      hasRemoved = true;
    }
    void Compact() {
      std::erase_if(listeners, [](const auto& entry) { return entry->id == kRemoved; });
      hasRemoved = false;
    }
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
