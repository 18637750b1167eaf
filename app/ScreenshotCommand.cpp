#include "app/ScreenshotCommand.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/AttemptRun.h"
#include "app/DemoScene.h"
#include "app/InputScript.h"
#include "app/LevelOption.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImageRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/ads/AdsSetup.h"
#include "game/scenes/AttemptFlow.h"
#include "game/scenes/GameplayScene.h"
#include "game/ui/BasePanel.h"
#include "game/ui/UIController.h"

namespace app {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kMaxSeconds = 600;
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;

/// Opens the named panel of the loaded gameplay scene on its own; false with the known names
/// in `error` when the scene has no such panel.
bool OpenPanel(const std::string& name, std::string* error) {
  game::UIController* ui = game::UIController::Instance();
  game::BasePanel* panel = ui ? ui->FindPanel(name) : nullptr;
  if (panel) {
    panel->ShowPreview();
    return true;
  }
  *error = "the gameplay scene has no panel \"" + name + "\"";
  // Without a UIController there are no names to list, so the message stops at the missing panel.
  if (ui) {
    *error += "; its panels are";
    for (const std::string& known : ui->PanelNames()) *error += " " + known;
  }
  return false;
}

int Fail(const std::string& why) {
  std::cerr << "tiptoe screenshot: " << why << "\n";
  return 2;
}

/// Renders with the session's folders already chosen; the engine lives only inside.
int Render(const ScreenshotOptions& o, game::AttemptMode mode, const game::SessionOptions& session,
           std::optional<InputScript>& script, std::optional<sdk::AdFormat> showAd) {
  engine::Engine engine;
  game::ServicesGuard services;
  std::string error;
  if (!game::OpenGameFiles(session, &error)) return Fail(error);

  engine::FontSettings fonts;
  fonts.path = o.font;
  if (!o.font.empty() && !engine::FontLibrary::Check(fonts, &error)) return Fail("--font: " + error);
  auto image = std::make_unique<engine::ImageRenderer>(o.width, o.height, fonts);
  engine::ImageRenderer* picture = image.get();
  engine::RenderSystem::Install(std::move(image));

  DemoScene::Register();
  const bool game = o.scene != DemoScene::kName;
  if (game) {
    if (!game::AttemptFlow::CreateGame(&error)) {
      std::cerr << "tiptoe screenshot: " << error << "\n";
      return 1;
    }
    if (o.level && !ChooseLevelNumber(mode, *o.level, &error)) return Fail(error);
  }
  if (!engine::SceneManager::IsRegistered(o.scene)) return Fail("unknown scene \"" + o.scene + "\"");
  const bool gameplay = game && o.scene == game::GameplayScene::kName;
  if (!o.panel.empty() && !gameplay) return Fail("--panel needs --scene " + std::string(game::GameplayScene::kName));
  if (o.fromHome && !gameplay) return Fail("--from-home needs --scene " + std::string(game::GameplayScene::kName));
  if (gameplay) {
    game::AttemptFlow::LoadScene(mode);
  } else {
    engine::SceneManager::LoadScene(o.scene);
  }

  const long long frames = std::max(1LL, std::llround(o.seconds / kFrameSeconds));
  double time = 0;
  game::AttemptFlow attempts(mode);
  // As the sim does, the first frame presses the start button unless the script walks in from
  // the home screen, so one script serves both.
  const bool pressStart = gameplay && !o.fromHome;
  for (long long i = 0; i < frames; ++i) {
    if (script) script->ApplyDue(time);
    if (i == 0 && pressStart) {
      PressStart(engine, mode, kFrameSeconds);
    } else {
      engine.Frame(static_cast<float>(kFrameSeconds));
    }
    attempts.Update();
    // After the first frame, so that the interface's own start (the home screen) has run.
    if (i == 0 && !o.panel.empty() && !OpenPanel(o.panel, &error)) return Fail(error);
    if (showAd && game::AdsSetup::ShowWhenReady(*showAd)) showAd.reset();
    time += kFrameSeconds;
  }
  if (showAd) {
    std::cerr << "tiptoe screenshot: no " << o.showAd << " ad was on screen within --seconds\n";
    return 1;
  }
  {
    // The write's own log line becomes the one line of the failure.
    game::QuietConsole quiet;
    engine::LogCapture log;
    if (!picture->SavePng(o.out)) return Fail(log.Lines().empty() ? "cannot write " + o.out : log.Lines().back().text);
  }
  std::cout << "wrote " << o.out << " (" << o.width << " x " << o.height << ", scene " << o.scene << ", " << frames
            << " frames)\n";
  return 0;
}

}  // namespace

int RunScreenshot(const ScreenshotOptions& o) {
  if (!(o.seconds >= 0 && o.seconds <= kMaxSeconds)) return Fail("--seconds must be between 0 and 600");
  if (o.width < kMinSide || o.height < kMinSide || o.width > kMaxSide || o.height > kMaxSide)
    return Fail("the picture must be 16 to 8192 pixels on each side");

  std::optional<game::AttemptMode> mode = game::AttemptFlow::ParseMode(o.mode);
  if (!mode) return Fail("--mode must be normal, endless or halloween");
  std::optional<sdk::AdFormat> showAd;
  if (!o.showAd.empty()) {
    sdk::AdFormat format;
    if (!game::AdsSetup::ParseFormat(o.showAd, format))
      return Fail("--show-ad must be app-open, interstitial, rewarded or banner");
    if (o.scene == DemoScene::kName) return Fail("--show-ad needs a game scene");
    showAd = format;
  }
  std::optional<InputScript> script;
  if (!o.inputFile.empty()) {
    std::string error;
    script = InputScript::Load(o.inputFile, &error);
    if (!script) return Fail(error);
  }

  game::SessionOptions session = o.session;
  if (!session.seed) session.seed = 1;  // the same picture every time, as the sim's runs are
  if (session.probeUrl.empty()) session.probeUrl = game::LocalProbeUrl(session);
  session.headless = true;
  std::optional<game::ScratchDataDir> scratch;  // a screenshot never touches the player's own save
  if (session.dataDir.empty()) {
    scratch.emplace();
    if (scratch->path().empty()) return Fail("cannot make a temporary data directory");
    session.dataDir = scratch->path().string();
  }
  return Render(o, *mode, session, script, showAd);
}

}  // namespace app
