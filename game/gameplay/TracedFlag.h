#pragma once
// TracedFlag: a gameplay flag that reports every change of value to the trace, so the sim's
// --trace shows when play starts, stops, is caught or finishes. Everyone reads it; only the
// gameplay controller sets it, together with the attempt's phase.

namespace game {

class GameplayController;

class TracedFlag {
 public:
  explicit TracedFlag(const char* name, bool value = false) : name_(name), value_(value) {}
  TracedFlag(const TracedFlag&) = default;

  operator bool() const { return value_; }  // NOLINT: reads like the bool it is

 private:
  friend class GameplayController;

  TracedFlag& operator=(bool value);
  TracedFlag& operator=(const TracedFlag& o) { return *this = o.value_; }

  const char* name_;
  bool value_;
};

}  // namespace game
