#pragma once
// `tiptoe play`: the game in a window.

#include <functional>

namespace CLI {
class App;
}

namespace app {

/// Adds the subcommand; the returned function runs it once parsed (also when no subcommand is
/// given: playing is what the program does by default).
std::function<int()> AddPlayCommand(CLI::App& app);

}  // namespace app
