#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {
struct AppState {
  bool quit = false;
  bool paused = false;
  Application::UrlHook urlHook;
  std::filesystem::path dataPath;
};
AppState& A() {
  static AppState s;
  return s;
}
}  // namespace

void Application::Pause(bool paused) {
  A().paused = paused;
  if (Engine::Exists()) Engine::Get().ForEachActiveBehaviour([&](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Application::Focus(bool focused) {
  if (Engine::Exists()) Engine::Get().ForEachActiveBehaviour([&](Behaviour* b) { b->OnApplicationFocus(focused); });
}

void Application::Quit() {
  if (A().quit) return;
  A().quit = true;
  if (Engine::Exists()) Engine::Get().ForEachActiveBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
}

bool Application::quitRequested() { return A().quit; }
void Application::ResetQuit() { A().quit = false; }
bool Application::isPaused() { return A().paused; }

void Application::OpenURL(std::string_view url) {
  if (A().urlHook) {
    A().urlHook(std::string(url));
  } else {
    Log::Infof("OpenURL (no handler): {}", url);
  }
}

void Application::SetOpenURLHook(UrlHook hook) { A().urlHook = std::move(hook); }

bool Application::IsAllowedLinkScheme(std::string_view url) {
  for (std::string_view scheme : kAllowedLinkSchemes)
    if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
  return false;
}

void Application::OpenWithSystemBrowser(const std::string& url) {
  if (!IsAllowedLinkScheme(url)) {
    Log::Errorf("OpenURL refused a link with an unknown scheme: {}", url);
    return;
  }
  // No shell: the link is one argument, whatever it contains.
  const char* argv[] = {kSystemOpener, url.c_str(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, kSystemOpener, nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    Log::Errorf("OpenURL could not start {} for {}", kSystemOpener, url);
    return;
  }
  // The opener may wait on the program it hands the link to, so the game does not wait for it: a
  // watcher reaps it and tells the log when the desktop had nothing to open the link with (a store
  // link on a desktop). The log takes lines from any thread.
  std::thread([pid, url] {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Log::Errorf("OpenURL: the desktop could not open {}", url);
  }).detach();
}

const std::filesystem::path& Application::persistentDataPath() { return A().dataPath; }
void Application::SetPersistentDataPath(std::filesystem::path path) { A().dataPath = std::move(path); }

std::string Application::version() { return TIPTOE_VERSION; }

}  // namespace engine
