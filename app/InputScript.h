#pragma once
// A timed input script for the headless runs, one action per line:
//   at 2.5 press
//   at 3.0 release
//   at 4 click homeScreenPanel/startBtn
// Blank lines and lines starting with '#' are ignored.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct InputAction {
  enum class Kind { Press, Release, Click } kind;
  double at = 0;
  std::string target;  ///< Click: the button's object path
};

class InputScript {
 public:
  /// Reads a script file; nullopt with "file:line: reason" in `error` when it cannot.
  static std::optional<InputScript> Load(const std::string& path, std::string* error);
  static std::optional<InputScript> Parse(const std::string& text, const std::string& name, std::string* error);

  /// Applies every action due by `time` (seconds since the start), in order.
  void ApplyDue(double time);
  bool Empty() const { return actions_.empty(); }
  /// Some action is still to come.
  bool Pending() const { return next_ < actions_.size(); }

 private:
  std::vector<InputAction> actions_;
  size_t next_ = 0;
};

}  // namespace app
