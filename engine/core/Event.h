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

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  /// Adds a listener; the id removes it again.
  int Add(Listener listener) {
    listeners_.push_back(std::make_unique<Entry>(Entry{nextId_, std::move(listener)}));
    return nextId_++;
  }
  void Remove(int id) {
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (listeners_[i]->id == id) {
        Drop(i);
        return;
      }
  }
  void RemoveAll() {
    for (size_t i = listeners_.size(); i-- > 0;) Drop(i);
  }
  int Count() const {
    int live = 0;
    for (const auto& entry : listeners_) live += entry->id != kRemoved;
    return live;
  }

  /// Calls every listener in the order added (see the contract above).
  void Invoke(Args... args) {
    ++invoking_;
    // Entries stay where they are while a call runs (removals only mark them), and each is
    // held by pointer, so a listener that adds others does not move the one running.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
      Entry& entry = *listeners_[i];
      if (entry.id != kRemoved) entry.fn(args...);
    }
    if (--invoking_ == 0 && hasRemoved_) Compact();
  }

 private:
  static constexpr int kRemoved = 0;
  struct Entry {
    int id;
    Listener fn;
  };

  void Drop(size_t i) {
    if (invoking_ == 0) {
      listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    // The entry may be the one running: it is only marked now and goes when the call ends.
    listeners_[i]->id = kRemoved;
    hasRemoved_ = true;
  }
  void Compact() {
    std::erase_if(listeners_, [](const auto& entry) { return entry->id == kRemoved; });
    hasRemoved_ = false;
  }

  std::vector<std::unique_ptr<Entry>> listeners_;
  int nextId_ = 1;
  int invoking_ = 0;
  bool hasRemoved_ = false;
};

}  // namespace engine
