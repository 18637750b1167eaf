#pragma once
// UiEvent: the listener list of a widget (a button's onClick, a scroll bar's onValueChanged).
// Listeners are added in code when a panel is built; like every Event, a copy made by
// Instantiate starts with none, so a row cloned from a template never calls the template's
// handlers.

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UiEvent : public Event<Args...> {
 public:
  UiEvent() = default;
  UiEvent(const UiEvent&) = default;
  UiEvent& operator=(const UiEvent&) {
    this->RemoveAll();
    return *this;
  }

  int AddListener(typename Event<Args...>::Listener listener) { return this->Add(std::move(listener)); }
  void RemoveListener(int id) { this->Remove(id); }
  void RemoveAllListeners() { this->RemoveAll(); }
};

}  // namespace engine
