// tiptoe: the game in a window, and the same game headless for tests, tools and content checks.

#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/core/Application.h"

int main(int argc, char** argv) {
  CLI::App app{"tiptoe - a one-finger stealth runner"};
  app.set_version_flag("--version", "tiptoe " + engine::Application::version());
  app.require_subcommand(0, 1);

  CLI::App* play = app.add_subcommand("play", "play in a window");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);
    std::cerr << "tiptoe: " << e.what() << "\n";
    return 2;
  }

  if (app.get_subcommands().empty() || *play) {
    std::cout << "The gameplay scene is not built yet; nothing to play.\n";
    return 0;
  }
  return 0;
}
