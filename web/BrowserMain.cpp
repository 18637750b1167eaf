// tiptoe in a browser page. The page's script has loaded the packed content into the virtual file
// system before main runs; main mounts the player's lasting storage and, once its files are read
// back, starts the game on the browser's frame loop. Every save is copied back to that storage,
// so a reload keeps the player's progress.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "game/scenes/GameSession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/scenes/AttemptFlow.h"
#include "game/scenes/LoadingScene.h"

namespace {

constexpr const char* kContentFolder = "/content";
/// The folder kept in the browser's storage (IndexedDB) between visits.
constexpr const char* kSaveFolder = "/save";
/// A frame longer than this (a tab in the background) counts as this long, as on the desktop.
constexpr double kLongestFrameSeconds = 0.1;
constexpr double kMillisecondsPerSecond = 1000.0;

struct BrowserGame {
  engine::Engine engine;
  game::ServicesGuard services;
  std::unique_ptr<game::AttemptFlow> attempts;
  double lastFrameMs = 0;
  long long frame = 0;
  int traceId = 0;
};
BrowserGame* game_ = nullptr;
bool saveDirty_ = false;

std::string PageString(const char* script) {
  char* text = emscripten_run_script_string(script);
  return text ? std::string(text) : std::string();
}

void Fail(const std::string& why) {
  std::cerr << "tiptoe: " << why << '\n';
  EM_ASM({ if (Module.onGameFailed) Module.onGameFailed(UTF8ToString($0)); }, why.c_str());
}

// Copies the save folder to the browser's storage; one copy at a time, the next one after it.
void SyncSave() {
  saveDirty_ = false;
  EM_ASM({
    if (Module.saveSyncing) {
      Module.saveAgain = true;
      return;
    }
    Module.saveSyncing = true;
    FS.syncfs(false, function(err) {
      Module.saveSyncing = false;
      if (err) console.error("tiptoe: the save could not be kept: " + err);
      else if (Module.onSaveKept) Module.onSaveKept();
      if (Module.saveAgain) {
        Module.saveAgain = false;
        Module._tiptoe_sync_save();
      }
    });
  });
}

double RunDistance() {
  auto* gc = game::GameplayController::Instance();
  return gc && gc->Player() ? gc->Player()->DistanceTraveled() : 0.0;
}

// One line per trace event on the console, where a test (or a curious player) reads it: the
// frame, the distance run and the event, as the headless sim prints them.
void PrintTrace(std::string_view ev, const engine::Trace::Fields& fields) {
  nlohmann::ordered_json line{{"frame", game_ ? game_->frame : 0}, {"d", RunDistance()}, {"ev", ev}};
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  std::cout << "trace " << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
}

void Frame() {
  BrowserGame& g = *game_;
  const double now = emscripten_get_now();
  double dt = g.frame == 0 ? 1.0 / 60.0 : (now - g.lastFrameMs) / kMillisecondsPerSecond;
  if (dt > kLongestFrameSeconds) dt = kLongestFrameSeconds;
  g.lastFrameMs = now;
  ++g.frame;
  g.engine.Frame(static_cast<float>(dt));
  g.attempts->Update();
  if (saveDirty_) SyncSave();
  if (engine::Application::quitRequested()) emscripten_cancel_main_loop();
}

void OpenLinkInNewTab(const std::string& url) {
  if (!engine::Application::IsAllowedLinkScheme(url)) {
    engine::Log::Errorf("OpenURL refused a link with an unknown scheme: {}", url);
    return;
  }
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tiptoe_sync_save() { SyncSave(); }

// Where the active button at `path` (as an input script names it: "homeScreenPanel/startBtn") is
// in the frame, as "x,y" in reference pixels; empty when there is none. The browser test taps
// there with a real touch.
EMSCRIPTEN_KEEPALIVE const char* tiptoe_button_place(const char* path) {
  static std::string place;
  place.clear();
  if (!game_) return place.c_str();
  engine::UiSystem& ui = engine::UiSystem::Get();
  ui.RebuildLayout();
  engine::GameObject* button = ui.FindByPath(path);
  auto* rect = button && button->activeInHierarchy() ? engine::RectTransform::Of(button->transform()) : nullptr;
  if (!rect) return place.c_str();
  const engine::Vec2 centre = engine::UiSystem::WorldToScreen(rect->WorldCenter());
  place = std::to_string(centre.x) + "," + std::to_string(centre.y);
  return place.c_str();
}

// Called by the page once the save folder holds what the browser kept of it.
EMSCRIPTEN_KEEPALIVE void tiptoe_start() {
  game_ = new BrowserGame;
  game::SessionOptions session;
  session.contentDir = kContentFolder;
  session.dataDir = kSaveFolder;
  // The connectivity probe asks the page's own server.
  session.probeUrl = PageString("location.origin + '/index.html'");
  std::string why;
  if (!game::OpenGameFiles(session, &why)) return Fail(why);
  engine::AtomicFile::SetWriteObserver([](const std::filesystem::path&) { saveDirty_ = true; });
  if (PageString("String(new URLSearchParams(location.search).has('trace'))") == "true")
    game_->traceId = engine::Trace::AddListener(&PrintTrace);

  engine::WindowSettings window;
  window.width = EM_ASM_INT({ return window.innerWidth; });
  window.height = EM_ASM_INT({ return window.innerHeight; });
  window.highDpi = true;
  auto renderer = std::make_unique<engine::WindowRenderer>(window);
  if (!renderer->isOpen()) return Fail("the page has no canvas to draw on");
  renderer->SetTextHandler([](std::string_view text) { engine::UiSystem::Get().TypeText(text); });
  engine::RenderSystem::Install(std::move(renderer));
  engine::Application::SetOpenURLHook(&OpenLinkInNewTab);
  engine::AudioSystem::Get().OpenDevice();
  if (!game::AttemptFlow::CreateGame(&why)) return Fail(why);
  engine::SceneManager::LoadScene(game::LoadingScene::kName);
  game_->attempts = std::make_unique<game::AttemptFlow>();
  EM_ASM({ if (Module.onGameStarted) Module.onGameStarted(); });
  emscripten_set_main_loop(&Frame, 0, 0);
}
}

int main() {
  EM_ASM(
      {
        FS.mkdir(UTF8ToString($0));
        FS.mount(IDBFS, {}, UTF8ToString($0));
        FS.syncfs(true, function(err) {
          if (err) console.error("tiptoe: the kept save could not be read: " + err);
          Module._tiptoe_start();
        });
      },
      kSaveFolder);
  return 0;
}
