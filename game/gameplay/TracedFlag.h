#pragma once
// TracedFlag: a gameplay flag that reports every change of value to the trace, so the sim's
// --trace shows when play starts, stops, is caught or finishes.

#include "engine/core/Trace.h"

namespace game {

class TracedFlag {
 public:
  explicit TracedFlag(const char* name, bool value = false) : name_(name), value_(value) {}
  TracedFlag(const TracedFlag&) = default;

  TracedFlag& operator=(bool value) {
    if (value != value_) {
      value_ = value;
      engine::Trace::EmitWith("state", [&] { return engine::Trace::Fields{{"flag", name_}, {"value", value_}}; });
    }
    return *this;
  }
  TracedFlag& operator=(const TracedFlag& o) { return *this = o.value_; }
  operator bool() const { return value_; }  // NOLINT: reads like the bool it is

 private:
  const char* name_;
  bool value_;
};

}  // namespace game
