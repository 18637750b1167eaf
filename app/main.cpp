// tiptoe: the game in a window, and the same game headless for tests, tools and content checks.

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <memory>
#include <vector>

#include "app/PlayCommand.h"
#include "app/ScreenshotCommand.h"
#include "app/SimCommand.h"
#include "app/VerifyLevelsCommand.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/data/ContentCheck.h"
#include "game/data/DataManager.h"
#include "game/objects/TemplateLibrary.h"
#include "game/scenes/GameLayers.h"

namespace {

std::function<int()> AddContentCheckCommand(CLI::App& app) {
  auto content = std::make_shared<std::string>(TIPTOE_CONTENT_DIR);
  CLI::App* sub = app.add_subcommand("content-check", "validate every table and folder and print counts");
  sub->add_option("--content", *content, "content directory");
  return [content, sub]() -> int {
    if (!*sub) return -1;
    // The check builds every template through the game's own builder.
    game::GameLayers::RegisterNames();
    game::TemplateLibrary::RegisterGameComponents();
    game::DataManager::loaders.templates = &game::TemplateLibrary::LoadFolder;
    return game::RunContentCheck(*content, std::cout, std::cerr, TIPTOE_GENERATED_DIR);
  };
}

int Run(int argc, char** argv) {
  CLI::App app{"tiptoe - a one-finger stealth runner"};
  app.set_version_flag("--version", "tiptoe " + engine::Application::version());
  app.require_subcommand(0, 1);
  // Given before or after the subcommand: the console shows info and debug lines too.
  bool verbose = false;
  app.add_flag("--verbose", verbose, "show every log line, not only warnings and errors");
  app.fallthrough();

  // Each returns -1 when its subcommand was not the one given; play also runs with none.
  std::vector<std::function<int()>> commands{
      app::AddSimCommand(app),     app::AddScreenshotCommand(app), app::AddVerifyLevelsCommand(app),
      AddContentCheckCommand(app), app::AddPlayCommand(app),
  };

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);
    std::cerr << "tiptoe: " << e.what() << "\n";
    return 2;
  }
  if (verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Debug);
  for (auto& run : commands)
    if (int status = run(); status >= 0) return status;
  return 0;
}

}  // namespace

// Anything unexpected (a fault no reader caught) ends the run with one line, never an abort.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "tiptoe: stopped by an unexpected error: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "tiptoe: stopped by an unexpected error\n";
  }
  return 1;
}
