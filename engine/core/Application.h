#pragma once
// Application: pause, focus and quit, and opening links through a replaceable hook
// (the desktop opens allowed schemes in the browser; tests record them).

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
 public:
  /// Tells every behaviour the game went to (true) or came back from (false) the background.
  static void Pause(bool paused);
  static void Focus(bool focused);
  /// Sends OnApplicationQuit to every behaviour and asks the main loop to stop.
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();
  static bool isPaused();

  using UrlHook = std::function<void(const std::string&)>;
  static void OpenURL(std::string_view url);
  static void SetOpenURLHook(UrlHook hook);
  /// The schemes the desktop hook passes on; a store link has no handler on most desktops, which
  /// the hook then logs.
  static constexpr std::string_view kAllowedLinkSchemes[] = {"https://", "http://", "market://"};
  static constexpr const char* kSystemOpener = "xdg-open";
  static bool IsAllowedLinkScheme(std::string_view url);
  /// The desktop hook: hands links of the allowed schemes to xdg-open as one argument (no shell)
  /// and returns at once; other schemes are refused and logged, and so is a link the desktop
  /// could not open.
  static void OpenWithSystemBrowser(const std::string& url);

  /// Where saves, logs and schedules live.
  static const std::filesystem::path& persistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);
  static std::string version();
};

}  // namespace engine
