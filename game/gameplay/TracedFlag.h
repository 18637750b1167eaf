#pragma once
// TracedFlag: a gameplay flag that reports every change of value to the trace, so the sim's
// --trace shows when play starts, stops, is caught or finishes.

namespace game {

class TracedFlag {
 public:
  explicit TracedFlag(const char* name, bool value = false) : name_(name), value_(value) {}
  TracedFlag(const TracedFlag&) = default;

  TracedFlag& operator=(bool value);
  TracedFlag& operator=(const TracedFlag& o) { return *this = o.value_; }
  operator bool() const { return value_; }  // NOLINT: reads like the bool it is

 private:
  const char* name_;
  bool value_;
};

}  // namespace game
