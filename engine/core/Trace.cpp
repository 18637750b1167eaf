/*
 * Keeps listeners in a map keyed by rising ids, so an event reaches them in the order they were
 * added, and mirrors the map's size into listeners_ for Enabled.
 */
#include "engine/core/Trace.h"

#include <map>
#include <nlohmann/json.hpp>

namespace engine {
namespace {
std::map<int, Trace::Listener>& Listeners() {
  static std::map<int, Trace::Listener> l;
  return l;
}
// Starts at 1, which leaves 0 free to mean no listener.
int g_nextId = 1;
}  // namespace

void Trace::Emit(std::string_view ev, const Fields& fields) {
  for (auto& [id, l] : Listeners()) l(ev, fields);
}

int Trace::AddListener(Listener listener) {
  int id = g_nextId++;
  Listeners().emplace(id, std::move(listener));
  listeners_ = static_cast<int>(Listeners().size());
  return id;
}

void Trace::RemoveListener(int id) {
  Listeners().erase(id);
  listeners_ = static_cast<int>(Listeners().size());
}

}  // namespace engine
