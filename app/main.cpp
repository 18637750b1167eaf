// tiptoe: the game in a window, and the same game headless for tests, tools and content checks.
// Every command's options are declared here: this is the one file that reads the command-line
// library's header, which takes seconds to compile; the commands themselves know nothing of it.

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <memory>
#include <vector>

#include "app/LevelOption.h"
#include "app/NumberChecks.h"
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
#include "game/scenes/GameSession.h"

namespace {

/// Adds --content and --data-dir (and --seed when asked) to a subcommand.
void AddSessionOptions(CLI::App& sub, game::SessionOptions& o, bool withSeed) {
  // The parser keeps a reference to each field and writes to it during the parse, so `o` must
  // outlive this call. A field whose option is not given keeps the value it already has.
  sub.add_option("--content", o.contentDir, "content directory (default: the game's own)");
  sub.add_option("--data-dir", o.dataDir, "where the save and the game's files live");
  sub.add_option("--probe-url", o.probeUrl, "connectivity probe address");
  sub.add_option("--remote-config-url", o.remoteConfigUrl, "remote configuration address");
  sub.add_option("--application-id", o.applicationId, "the game's identifier on the store");
  if (withSeed) sub.add_option("--seed", o.seed, "seed of the game's random numbers");
}

/// Adds --ads, the script of the local ad network, to a subcommand.
void AddAdsOption(CLI::App& sub, game::SessionOptions& o) {
  // The default shown in the help is read from `o.ads` at this moment; a value assigned later
  // would not appear there.
  sub.add_option("--ads", o.ads, "how the local ad network answers: fill, nofill, display-fail or slow")
      ->capture_default_str();
}

/// Adds `--level` to a subcommand; a value that is not a whole number is refused as such.
void AddLevelOption(CLI::App& sub, std::optional<int>& level, const std::string& help) {
  // The check sees the raw text before it is converted, and the fault text it returns becomes the
  // error. Without the option `level` stays as it was, so a command can tell "not given" from a
  // number.
  sub.add_option("--level", level, help)->check(CLI::Validator(app::LevelNumberFault, "LEVEL"));
}

// Wraps the fault function as a check: an empty string accepts the text, any other string is the
// error message. `least` is captured by value because the check runs during the parse, long after
// this call has returned.
CLI::Validator WholeNumberAtLeast(int least) {
  return CLI::Validator([least](const std::string& text) { return app::WholeNumberAtLeastFault(text, least); },
                        "INT");
}

// Works like WholeNumberAtLeast, but the bound is a double, so a limit need not be whole.
CLI::Validator NumberAtLeast(double least) {
  return CLI::Validator([least](const std::string& text) { return app::NumberAtLeastFault(text, least); },
                        "NUMBER");
}

// Each Add...Command adds its subcommand; the returned function runs it once parsed and returns
// -1 when another subcommand was given.

std::function<int()> AddSimCommand(CLI::App& app) {
  // The options are shared with the returned function: the parser holds only references into them,
  // so that function's copy keeps them alive through the parse and the run.
  auto o = std::make_shared<app::SimOptions>();
  CLI::App* sub = app.add_subcommand("sim", "play the game headless, faster than real time");
  AddSessionOptions(*sub, o->session, true);
  AddAdsOption(*sub, o->session);
  AddLevelOption(*sub, o->level, "level to play, 1 being the first (the save's own level by default)");
  sub->add_option("--mode", o->mode, "normal, endless or halloween");
  sub->add_option("--scene", o->scene, "Gameplay (straight into the level) or Loading (the whole start)")
      ->capture_default_str();
  sub->add_option("--input", o->inputFile, "timed input script");
  sub->add_flag("--bot", o->bot, "let the bot play");
  sub->add_option("--seconds", o->seconds, "simulated seconds at most");
  sub->add_option("--dt", o->dt, "frame length, e.g. 1/60");
  sub->add_flag("--trace", o->trace, "print every game event as a JSON line");
  sub->add_flag("--from-home", o->fromHome, "start on the home screen: the --input script clicks the way in");
  sub->add_option("--days", o->days, "days the game's clock moves on between attempts")->check(WholeNumberAtLeast(0));
  sub->add_option("--attempts", o->attempts, "attempts in a row, each after the last one's panel reloads the scene")
      ->check(WholeNumberAtLeast(1));
  sub->add_flag("--bot-continue", o->botContinue, "the bot watches the continue's ad when caught");
  sub->add_option("--bot-seconds", o->botSeconds,
                  "the bot plays the road this long, then lets the cat run into a look (it still answers the panels)")
      ->check(NumberAtLeast(0));
  return [o, sub]() -> int {
    // A subcommand converts to true once the parse has met it on the command line.
    if (!*sub) return -1;
    // The status goes straight back to Run, where a negative one means "not mine", so a command
    // has to return 0 or more to end the program.
    return app::RunSim(*o, std::cout, std::cerr);
  };
}

std::function<int()> AddScreenshotCommand(CLI::App& app) {
  auto options = std::make_shared<app::ScreenshotOptions>();
  CLI::App* sub = app.add_subcommand("screenshot", "render a scene headless and save the last frame as a PNG");
  sub->add_option("--scene", options->scene, "scene to render (Demo, or a game scene)")->capture_default_str();
  sub->add_option("--seconds", options->seconds, "seconds of play at 1/60 s per frame")->capture_default_str();
  sub->add_option("--out", options->out, "PNG file to write")->capture_default_str();
  sub->add_option("--width", options->width, "picture width in pixels")->capture_default_str();
  sub->add_option("--height", options->height, "picture height in pixels")->capture_default_str();
  sub->add_option("--input", options->inputFile, "timed input script (at 2.5 press / release / click PATH)");
  AddLevelOption(*sub, options->level, "level to show, 1 being the first (a game scene)");
  sub->add_option("--mode", options->mode, "normal, endless or halloween (a game scene)")->capture_default_str();
  sub->add_option("--font", options->font, "font file for text (default: DejaVu Sans through fontconfig)");
  sub->add_option("--show-ad", options->showAd,
                  "app-open, interstitial, rewarded or banner: put that ad on screen once it is ready");
  sub->add_flag("--from-home", options->fromHome,
                "the gameplay scene stays on its home screen: the --input script clicks the way in");
  sub->add_option("--panel", options->panel,
                  "open this panel of the gameplay scene on its own (its object name, e.g. winPanel)");
  AddSessionOptions(*sub, options->session, true);
  AddAdsOption(*sub, options->session);
  return [sub, options]() { return *sub ? app::RunScreenshot(*options) : -1; };
}

std::function<int()> AddVerifyLevelsCommand(CLI::App& app) {
  auto o = std::make_shared<app::VerifyOptions>();
  CLI::App* sub = app.add_subcommand("verify-levels", "let the bot play every level and tell which it cannot beat");
  // Only the content directory of the session can be set here; the seed, data folder and the rest
  // keep the defaults of SessionOptions.
  sub->add_option("--content", o->session.contentDir, "content directory");
  sub->add_option("--seconds", o->seconds, "simulated seconds allowed per level");
  // The leading `!` inverts the flag: giving --no-progress stores false, and leaving it out keeps
  // the default true.
  sub->add_flag("!--no-progress", o->progress, "no progress bar");
  return [o, sub]() -> int {
    if (!*sub) return -1;
    return app::RunVerifyLevels(*o, std::cout, std::cerr);
  };
}

std::function<int()> AddContentCheckCommand(CLI::App& app) {
  // The folder set at build time is the starting value, which --content overwrites.
  auto content = std::make_shared<std::string>(TIPTOE_CONTENT_DIR);
  CLI::App* sub = app.add_subcommand("content-check", "validate every table and folder and print counts");
  sub->add_option("--content", *content, "content directory");
  return [content, sub]() -> int {
    if (!*sub) return -1;
    // The check builds every template through the game's own builder.
    game::GameLayers::RegisterNames();
    game::TemplateLibrary::RegisterGameComponents();
    // The loaders are static and shared by the whole process, so this is set only after the test
    // above, and before the check that loads the content.
    game::DataManager::loaders.templates = &game::TemplateLibrary::LoadFolder;
    // The generated folder stays the one set at build time, even when --content names another
    // content directory.
    return game::RunContentCheck(*content, std::cout, std::cerr, TIPTOE_GENERATED_DIR);
  };
}

// Also run when no subcommand is given: playing is what the program does by default.
std::function<int()> AddPlayCommand(CLI::App& app) {
  auto o = std::make_shared<app::PlayOptions>();
  CLI::App* sub = app.add_subcommand("play", "play in a window");
  AddSessionOptions(*sub, o->session, true);
  sub->add_option("--scene", o->scene, "the scene to start on: Loading (as the game starts) or Gameplay")
      ->capture_default_str();
  sub->add_option("--frames", o->frames, "stop after this many frames");
  sub->add_option("--input", o->inputFile, "timed input script (at 2.5 press / release / click PATH)");
  sub->add_option("--screenshot-every", o->screenshotEvery, "with --out: save the window's picture every K frames");
  sub->add_option("--out", o->outDir, "folder for the window's pictures");
  // `app` is captured by reference, which holds because Run calls this function while its own
  // `app` is still alive.
  return [o, sub, &app]() -> int {
    // Steps aside only when some other subcommand was parsed. With `tiptoe sim`, `*sub` is false
    // and the list holds one entry, so the result is -1; with plain `tiptoe` the list is empty and
    // the game starts with its default options.
    if (!*sub && !app.get_subcommands().empty()) return -1;
    return app::RunPlay(*o);
  };
}

int Run(int argc, char** argv) {
  CLI::App app{"tiptoe - a one-finger stealth runner"};
  app.set_version_flag("--version", "tiptoe " + engine::Application::version());
  // Zero is allowed so that a bare `tiptoe` reaches play; the limit of one means a single command
  // answers the loop below.
  app.require_subcommand(0, 1);
  // Given before or after the subcommand: the console shows info and debug lines too.
  bool verbose = false;
  app.add_flag("--verbose", verbose, "show every log line, not only warnings and errors");
  // Lets a subcommand hand options it does not know to the main program, as in `tiptoe sim
  // --verbose`. Subcommands copy this setting when they are created, so it must come before the
  // Add...Command calls.
  app.fallthrough();

  std::vector<std::function<int()>> commands{
      AddSimCommand(app),          AddScreenshotCommand(app), AddVerifyLevelsCommand(app),
      AddContentCheckCommand(app), AddPlayCommand(app),
  };

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version also arrive as exceptions, with exit code 0; the library prints their
    // text and the run ends as a success.
    if (e.get_exit_code() == 0) return app.exit(e);
    std::cerr << "tiptoe: " << e.what() << "\n";
    // 2 stands for a wrong command line, apart from the 1 that main returns for an unexpected
    // error.
    return 2;
  }
  // `verbose` is filled in by the parse, so the level can be set only here, before a command
  // starts to log.
  if (verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Debug);
  // The first status of 0 or more ends the loop. For `tiptoe screenshot`, sim answers -1,
  // screenshot runs and its status is returned, and the later commands are not asked.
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
  // Reached only from the two handlers, since a normal run returns inside the try.
  return 1;
}
