#include "app/PlayCommand.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/InputScript.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/AttemptFlow.h"
#include "game/scenes/GameSession.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/LoadingScene.h"

namespace app {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

// Callers pass 1 when the window or the game cannot be created; refused options and files keep 2.
int Fail(const std::string& why, int status = 2) {
  std::cerr << "tiptoe play: " << why << '\n';
  return status;
}

std::string FrameFile(const std::string& dir, long long frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06lld.png", frame);
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace

int RunPlay(const PlayOptions& o) {
  if (o.scene != game::LoadingScene::kName && o.scene != game::GameplayScene::kName)
    return Fail("--scene must be Loading or Gameplay");
  if (o.frames < 0) return Fail("--frames must be 0 (play until the window closes) or more");
  if (o.screenshotEvery < 0 || (o.screenshotEvery > 0) != !o.outDir.empty())
    return Fail("--screenshot-every K and --out DIR go together, with K of 1 or more");
  std::optional<InputScript> script;
  if (!o.inputFile.empty()) {
    std::string why;
    script = InputScript::Load(o.inputFile, &why);
    if (!script) return Fail(why);
  }
  if (!o.outDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.outDir, ec);
    if (ec) return Fail("cannot make " + o.outDir + ": " + ec.message());
  }

  if (!engine::WindowRenderer::HasDisplay())
    return Fail("there is no display (no X11 or Wayland); run it as `xvfb-run -a tiptoe play`, or take pictures "
                "with `tiptoe screenshot`");

  engine::Engine engine;
  game::ServicesGuard services;
  std::string why;
  if (!game::OpenGameFiles(o.session, &why)) return Fail(why);
  auto window = std::make_unique<engine::WindowRenderer>();
  if (!window->isOpen()) return Fail("no window could be opened on this display", 1);
  engine::WindowRenderer* shown = window.get();
  // Typed text reaches the interface's input fields.
  window->SetTextHandler([](std::string_view text) { engine::UiSystem::Get().TypeText(text); });
  engine::RenderSystem::Install(std::move(window));
  // Links (the store page, a native ad) go to the desktop's opener in a windowed game only.
  engine::Application::SetOpenURLHook(engine::Application::OpenWithSystemBrowser);
  engine::AudioSystem::Get().OpenDevice();
  if (!game::AttemptFlow::CreateGame(&why)) return Fail(why, 1);
  if (o.scene == game::GameplayScene::kName) {
    game::AttemptFlow::LoadScene(game::AttemptMode::Level);
  } else {
    engine::SceneManager::LoadScene(o.scene);
  }
  game::AttemptFlow attempts;

  // A scripted run keeps the game's clock on whole frames, so the script means the same moments
  // however fast the machine draws; the frames still show at 60 a second.
  const bool scripted = script.has_value();
  double played = 0;
  auto next = std::chrono::steady_clock::now();
  auto last = next;
  for (long long frame = 1; !engine::Application::quitRequested(); ++frame) {
    auto now = std::chrono::steady_clock::now();
    double dt = frame == 1 || scripted ? kFrameSeconds : std::chrono::duration<double>(now - last).count();
    last = now;
    if (script) script->ApplyDue(played);
    if (o.screenshotEvery > 0 && frame % o.screenshotEvery == 0) shown->CaptureFrame(FrameFile(o.outDir, frame));
    engine.Frame(static_cast<float>(dt));
    if (!shown->captureError().empty()) {
      engine::Application::Quit();  // the record is saved as when the window closes
      return Fail(shown->captureError(), 1);
    }
    played += dt;
    attempts.Update();
    if (o.frames > 0 && frame >= o.frames) break;
    next +=
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    std::this_thread::sleep_until(next);
  }
  // A run ended by --frames quits as a closed window does, so the record is saved the same way.
  if (!engine::Application::quitRequested()) engine::Application::Quit();
  return 0;
}

}  // namespace app
