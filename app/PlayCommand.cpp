#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "app/GameSession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/AttemptFlow.h"

namespace app {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

struct PlayOptions {
  SessionOptions session;
  int frames = 0;  ///< stop after this many frames (0: until the window closes)
};

int RunPlay(const PlayOptions& o) {
  engine::Engine engine;
  ServicesGuard services;
  std::string why;
  if (!OpenGameFiles(o.session, &why)) {
    std::cerr << "tiptoe play: " << why << '\n';
    return 2;
  }
  auto window = std::make_unique<engine::WindowRenderer>();
  if (!window->isOpen()) {
    std::cerr << "tiptoe play: no window could be opened (is there a display?)\n";
    return 1;
  }
  // Typed text reaches the interface's input fields.
  window->SetTextHandler([](std::string_view text) { engine::UiSystem::Get().TypeText(text); });
  engine::RenderSystem::Install(std::move(window));
  // Links (the store page, a native ad) go to the desktop's opener in a windowed game only.
  engine::Application::SetOpenURLHook(engine::Application::OpenWithSystemBrowser);
  engine::AudioSystem::Get().OpenDevice();
  if (!game::AttemptFlow::CreateGame(&why)) {
    std::cerr << "tiptoe play: " << why << '\n';
    return 1;
  }
  game::AttemptFlow::LoadScene(game::AttemptMode::Level);
  game::AttemptFlow attempts;

  auto next = std::chrono::steady_clock::now();
  auto last = next;
  for (long long frame = 1; !engine::Application::quitRequested(); ++frame) {
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Frame(frame == 1 ? static_cast<float>(kFrameSeconds) : dt);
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
}  // namespace

std::function<int()> AddPlayCommand(CLI::App& app) {
  auto o = std::make_shared<PlayOptions>();
  CLI::App* sub = app.add_subcommand("play", "play in a window");
  AddSessionOptions(*sub, o->session, true);
  sub->add_option("--frames", o->frames, "stop after this many frames");
  return [o, sub, &app]() -> int {
    if (!*sub && !app.get_subcommands().empty()) return -1;
    return RunPlay(*o);
  };
}

}  // namespace app
