#pragma once
// What every way of running the game shares (the program's commands, the browser page, the
// tests and the benchmarks): where the content and the save live, and opening them. The game
// itself starts through AttemptFlow; the command line that fills SessionOptions is the app's.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

struct SessionOptions {
  std::string contentDir;  ///< empty: the game's own content folder
  std::string dataDir;     ///< empty: the player's data directory
  std::optional<std::uint32_t> seed;
  std::string probeUrl;         ///< empty: the setting's
  std::string remoteConfigUrl;  ///< empty: the setting's
  std::string applicationId;    ///< empty: the setting's
  std::string ads = "fill";     ///< how the local ad network answers: fill, nofill, display-fail or slow
  /// No one watches: a shown full-screen ad closes itself when its countdown ends.
  bool headless = false;
  /// The frames are stepped, not timed (headless runs, tests, benchmarks): the remote defaults'
  /// worker is waited for, so what it posts lands in the next frame instead of whenever the
  /// thread gets a core, which stepped frames can outrun by hundreds of frames.
  bool steppedFrames = false;
};

/// The player's data directory: $XDG_DATA_HOME/tiptoe, else ~/.local/share/tiptoe.
std::filesystem::path DefaultDataDir();
/// A fresh directory under the system's temporary folder.
std::filesystem::path FreshTempDir(const char* prefix);

/// Points resources, preferences and the data path at the session's folders and installs the
/// desktop services there (the ad services scripted by `ads`). Needs a running Engine. False with one line of reason
/// when a folder cannot be used.
bool OpenGameFiles(const SessionOptions& options, std::string* error);
/// A connectivity probe that never leaves the machine: the content's own settings file, read
/// through a file:// address. Headless runs use it unless given --probe-url.
std::string LocalProbeUrl(const SessionOptions& options);

/// A fresh temporary data directory for a headless run, removed with everything in it when the
/// run ends. Declare it before the Engine, so it goes last.
class ScratchDataDir {
 public:
  ScratchDataDir();
  ~ScratchDataDir();
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Keeps the log off the terminal while it lives: a headless command's output is its own.
struct QuietConsole {
  QuietConsole();
  ~QuietConsole();
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;
};

/// Takes the desktop services down when a run ends; declare it right after the Engine, so it
/// goes first.
struct ServicesGuard {
  ServicesGuard() = default;
  ServicesGuard(const ServicesGuard&) = delete;
  ServicesGuard& operator=(const ServicesGuard&) = delete;
  ~ServicesGuard();
};

}  // namespace game
