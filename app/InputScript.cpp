#include "app/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
// Presses land in the middle of the reference screen, away from every button of the play view.
constexpr engine::Vec2 kPressPoint{540, 1100};
}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read input file " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path, error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& name, std::string* error) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream words(line);
    std::string at;
    if (!(words >> at) || at[0] == '#') continue;
    auto fail = [&](const std::string& why) {
      *error = name + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    InputAction action{};  // the verb below sets the kind
    std::string verb;
    if (at != "at" || !(words >> action.at) || action.at < 0 || !(words >> verb))
      return fail("expected 'at SECONDS press|release|click PATH'");
    if (verb == "press") {
      action.kind = InputAction::Kind::Press;
    } else if (verb == "release") {
      action.kind = InputAction::Kind::Release;
    } else if (verb == "click") {
      action.kind = InputAction::Kind::Click;
      if (!(words >> action.target)) return fail("click needs a button path");
    } else {
      return fail("unknown action '" + verb + "'");
    }
    std::string extra;
    if (words >> extra) return fail("unexpected '" + extra + "'");
    script.actions_.push_back(action);
  }
  std::stable_sort(script.actions_.begin(), script.actions_.end(),
                   [](const InputAction& a, const InputAction& b) { return a.at < b.at; });
  return script;
}

void InputScript::ApplyDue(double time) {
  while (next_ < actions_.size() && actions_[next_].at <= time + 1e-9) {
    const InputAction& a = actions_[next_++];
    switch (a.kind) {
      case InputAction::Kind::Press: engine::Input::InjectPointerDown(kPressPoint); break;
      case InputAction::Kind::Release: engine::Input::InjectPointerUp(kPressPoint); break;
      case InputAction::Kind::Click:
        if (!engine::UiSystem::Get().Click(a.target)) engine::Log::Errorf("input: no button at {}", a.target);
        break;
    }
  }
}

}  // namespace app
