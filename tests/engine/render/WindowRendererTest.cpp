#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/WindowRenderer.h"

namespace engine::test {
namespace {

/// The window back end on SDL's dummy video driver: no display needed.
class WindowRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    window = std::make_unique<WindowRenderer>(WindowSettings{"test", 540, 960, 1080, 1920, false});
    if (!window->isOpen()) GTEST_SKIP() << "SDL has no dummy video driver here";
    Application::ResetQuit();
  }
  void TearDown() override { Application::ResetQuit(); }

  Engine engine;
  std::unique_ptr<WindowRenderer> window;
};

TEST_F(WindowRendererTest, DrawsTheReferenceFrame) {
  EXPECT_EQ(window->TargetSize(), (Vec2{1080, 1920}));
  window->BeginFrame({0, 0, 0, 1});
  const Vec2 tri[] = {{0, 0}, {100, 0}, {0, 100}};
  window->FillPolygon(tri, {1, 1, 1, 1});
  window->EndFrame();
}

TEST_F(WindowRendererTest, TouchesAndKeysReachInputInReferencePixels) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  window->HandleEvent(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_SPACE;
  window->HandleEvent(e);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{540, 480}));
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));

  e = {};
  e.type = SDL_FINGERUP;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  window->HandleEvent(e);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
}

TEST_F(WindowRendererTest, MouseCopiesOfTouchesAreIgnored) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  window->HandleEvent(e);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetPointerDown());
  e.button.which = 0;
  e.button.x = 100;
  e.button.y = 200;
  window->HandleEvent(e);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{100, 200}));
}

TEST_F(WindowRendererTest, TypedTextReachesTheHandlerOnlyOnceOneIsSet) {
  std::string typed;
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "ab");
  window->HandleEvent(e);
  EXPECT_EQ(typed, "");
  window->SetTextHandler([&](std::string_view t) { typed += t; });
  window->HandleEvent(e);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  window->HandleEvent(key);
  key.key.keysym.sym = SDLK_RETURN;
  window->HandleEvent(key);
  EXPECT_EQ(typed, "ab\b\n");
}

TEST_F(WindowRendererTest, ClosingTheWindowAsksTheGameToQuit) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  window->PumpEvents();
  EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace engine::test
