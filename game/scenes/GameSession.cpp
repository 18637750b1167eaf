/*
 * Finds the folders a run uses and opens them in a fixed order: content, preferences, settings,
 * then the desktop services, which are installed from those settings. OpenGameFiles stops at the
 * first step that fails and does not undo the earlier ones. The small guard types tie the scratch
 * folder, the console log and the services to a scope.
 */
#include "game/scenes/GameSession.h"

#include <unistd.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "game/ads/AdsSetup.h"
#include "game/platform/NoInternetCheck.h"
#include "game/platform/PlatformSetup.h"
#include "game/data/Settings.h"
#include "sdk/Services.h"

namespace game {
namespace fs = std::filesystem;

fs::path DefaultDataDir() {
  // A variable that is set but empty counts as unset. With neither variable the save goes to
  // .tiptoe in the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tiptoe";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/tiptoe";
  return fs::current_path() / ".tiptoe";
}

fs::path FreshTempDir(const char* prefix) {
  // mkdtemp overwrites the six X characters in place, so it needs this writable string. An empty
  // path tells the caller that it failed.
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (char* made = ::mkdtemp(pattern.data())) return made;
  return {};
}

namespace {
fs::path ContentDir(const SessionOptions& o) {
  return o.contentDir.empty() ? fs::path(TIPTOE_CONTENT_DIR) : fs::path(o.contentDir);
}
}  // namespace

std::string LocalProbeUrl(const SessionOptions& o) {
  // The absolute path starts with a slash of its own, and normalising folds the dot segments:
  // ../content seen from /work/run ends up as /work/content/settings.json.
  return "file://" + fs::absolute(ContentDir(o) / "settings.json").lexically_normal().string();
}

// path_ stays empty when no folder could be made. Check path() before using it as dataDir, where
// empty selects the player's own directory.
ScratchDataDir::ScratchDataDir() : path_(FreshTempDir("tiptoe-run")) {
  if (!path_.empty()) engine::AtomicFile::AddScratchDirectory(path_);
}

ScratchDataDir::~ScratchDataDir() {
  if (!path_.empty()) engine::AtomicFile::RemoveScratchDirectory(path_);
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

ServicesGuard::~ServicesGuard() { sdk::Services::Reset(); }

QuietConsole::QuietConsole() { engine::Log::SetConsoleEnabled(false); }
QuietConsole::~QuietConsole() { engine::Log::SetConsoleEnabled(true); }

bool OpenGameFiles(const SessionOptions& o, std::string* error) {
  sdk::AdNetworkScript adScript;
  // Parsed first, so a bad --ads value fails before any folder is opened.
  if (!sdk::ParseAdNetworkScript(o.ads, adScript)) {
    if (error) *error = "--ads must be fill, nofill, display-fail or slow";
    return false;
  }
  fs::path content = ContentDir(o);
  if (!engine::Resources::SetContentDirectory(content, TIPTOE_GENERATED_DIR, error)) return false;
  fs::path data = o.dataDir.empty() ? DefaultDataDir() : fs::path(o.dataDir);
  if (!engine::PlayerPrefs::Open(data, error)) return false;
  engine::Application::SetPersistentDataPath(data);
  // The optional is tested, not the number in it, so 0 is a valid seed.
  if (o.seed) engine::Random::InitState(*o.seed);
  // The game does not start on settings it cannot read.
  Settings::SetProbeUrl(o.probeUrl);
  Settings::SetRemoteConfigUrl(o.remoteConfigUrl);
  Settings::SetApplicationId(o.applicationId);
  if (!Settings::Load(error)) return false;
  NoInternetCheck::SetOfflineHint("To play without a network: ./run play,\nor tiptoe play --probe-url " +
                                  LocalProbeUrl(o));
  PlatformSetup::InstallDesktopServices(Settings::Current(), o.headless, o.headless || o.steppedFrames);
  AdsSetup::InstallDesktopServices(Settings::Current().ads, adScript, o.headless);
  return true;
}

}  // namespace game
