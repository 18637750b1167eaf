#pragma once
// The command-line options every way of running the game shares, for the commands that take
// them; the session itself (game/scenes/GameSession.h) knows nothing of the command line.

namespace CLI {
class App;
}

namespace game {
struct SessionOptions;
}

namespace app {

/// Adds --content and --data-dir (and --seed when asked) to a subcommand.
void AddSessionOptions(CLI::App& sub, game::SessionOptions& options, bool withSeed);
/// Adds --ads, the script of the local ad network, to a subcommand.
void AddAdsOption(CLI::App& sub, game::SessionOptions& options);

}  // namespace app
