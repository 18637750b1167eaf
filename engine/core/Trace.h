#pragma once
// Trace: a bus of game events (an animation set, a sound played, a panel shown, a flag changed)
// for the headless sim's --trace output and for tests that assert on what happened.
// Emitting costs nothing but a check while nobody listens. Only the files that build or read
// fields include the JSON library.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string_view>

namespace engine {

class Trace {
 public:
  using Fields = nlohmann::ordered_json;
  using Listener = std::function<void(std::string_view ev, const Fields& fields)>;

  static bool Enabled() { return listeners_ > 0; }
  /// Sends one event to every listener; `fields` is a JSON object of the event's own fields.
  static void Emit(std::string_view ev, const Fields& fields);
  /// Builds the fields only when someone listens.
  template <class Build>
  static void EmitWith(std::string_view ev, Build&& build) {
    if (Enabled()) Emit(ev, build());
  }
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

 private:
  static inline int listeners_ = 0;
};

}  // namespace engine
