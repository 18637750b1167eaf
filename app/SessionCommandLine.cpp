/*
 * Binds command-line options directly to the fields of the caller's SessionOptions; CLI11 writes
 * them during parsing, so that object must outlive the parse.
 */
#include "app/SessionCommandLine.h"

#include <CLI/CLI.hpp>

#include "game/scenes/GameSession.h"

namespace app {

void AddSessionOptions(CLI::App& sub, game::SessionOptions& o, bool withSeed) {
  sub.add_option("--content", o.contentDir, "content directory (default: the game's own)");
  sub.add_option("--data-dir", o.dataDir, "where the save and the game's files live");
  sub.add_option("--probe-url", o.probeUrl, "connectivity probe address");
  sub.add_option("--remote-config-url", o.remoteConfigUrl, "remote configuration address");
  sub.add_option("--application-id", o.applicationId, "the game's identifier on the store");
  if (withSeed) sub.add_option("--seed", o.seed, "seed of the game's random numbers");
}

void AddAdsOption(CLI::App& sub, game::SessionOptions& o) {
  // The help text shows what o.ads holds at this call, so a different default has to be set
  // beforehand.
  sub.add_option("--ads", o.ads, "how the local ad network answers: fill, nofill, display-fail or slow")
      ->capture_default_str();
}

}  // namespace app
