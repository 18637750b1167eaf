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
  /// The desktop hook: hands http(s) and market links to xdg-open without a shell; other
  /// schemes are refused and logged.
  static void OpenWithSystemBrowser(const std::string& url);

  /// Where saves, logs and schedules live.
  static const std::filesystem::path& persistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);
  static std::string version();
};

}  // namespace engine
