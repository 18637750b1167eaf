#pragma once
// Event<Args...>: a list of listeners, the Observer pattern the game's callbacks use
// (gold changes, scene changes, button clicks).

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; the id removes it again.
  int Add(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void Remove(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->id == id) {
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAll() { listeners_.clear(); }
  int Count() const { return static_cast<int>(listeners_.size()); }

  /// Calls every listener in the order added. Listeners may add or remove listeners meanwhile;
  /// the ones added during the call are not called this time.
  void Invoke(Args... args) {
    auto snapshot = listeners_;
    for (auto& entry : snapshot) entry.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
