/*
 * Turns a text of timed pointer actions into a sorted list and plays it into the engine as the
 * caller's clock passes each time. Load checks the file and hands its text to Parse, which builds
 * the whole list or refuses the script at the first bad line. A frame loop then calls ApplyDue
 * with a growing time; a cursor into the list marks what has been played, so an action is applied
 * once.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
// Presses land in the middle of the screen, away from every button of the play view; the point is
// a fraction of the screen so that it lands there on pictures of any size.
constexpr engine::Vec2 kPressFraction{0.5f, 1100.0f / 1920.0f};
// A script is a few lines typed by hand; far larger input is a wrong file.
constexpr uintmax_t kMaxBytes = 1u << 20;

// Reads the screen size at each call, so a press follows the current picture: 1080 x 1920 gives
// about (540, 1100), 540 x 960 about (270, 550).
engine::Vec2 PressPoint() {
  return {kPressFraction.x * static_cast<float>(engine::Screen::width),
          kPressFraction.y * static_cast<float>(engine::Screen::height)};
}
}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *error = "input file " + path + " is not a readable file";
    return std::nullopt;
  }
  // When the size cannot be read, file_size returns the largest uintmax_t, so this test refuses
  // that file too.
  if (std::filesystem::file_size(path, ec) > kMaxBytes) {
    *error = "input file " + path + " is larger than " + std::to_string(kMaxBytes) + " bytes";
    return std::nullopt;
  }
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
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // file.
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
    if (at != "at" || !(words >> action.at) || !std::isfinite(action.at) || action.at < 0 || !(words >> verb))
      return fail("expected 'at SECONDS press|release|click PATH'");
    if (verb == "press") {
      action.kind = InputAction::Kind::Press;
    } else if (verb == "release") {
      action.kind = InputAction::Kind::Release;
    } else if (verb == "click") {
      action.kind = InputAction::Kind::Click;
      // Words end at white space, so a path cannot hold a space: its second part is refused below
      // as unexpected.
      if (!(words >> action.target)) return fail("click needs a button path");
    } else {
      return fail("unknown action '" + verb + "'");
    }
    std::string extra;
    if (words >> extra) return fail("unexpected '" + extra + "'");
    script.actions_.push_back(action);
  }
  // Lines may come in any order; the stable sort keeps actions with equal times as they were
  // written.
  std::stable_sort(script.actions_.begin(), script.actions_.end(),
                   [](const InputAction& a, const InputAction& b) { return a.at < b.at; });
  return script;
}

void InputScript::ApplyDue(double time) {
  // The slack covers times summed from frame lengths: sixty steps of 1/60 may end a hair under 1,
  // and an action at 1 should not slip a frame.
  while (next_ < actions_.size() && actions_[next_].at <= time + 1e-9) {
    const InputAction& a = actions_[next_++];
    switch (a.kind) {
      case InputAction::Kind::Press: engine::Input::InjectPointerDown(PressPoint()); break;
      case InputAction::Kind::Release: engine::Input::InjectPointerUp(PressPoint()); break;
      case InputAction::Kind::Click:
        if (!engine::UiSystem::Get().Click(a.target)) engine::Log::Errorf("input: no button at {}", a.target);
        break;
    }
  }
}

}  // namespace app
