/*
 * Feeds hand-made SDL events to the window back end and checks what comes out as input state,
 * typed text, a quit request or pause callbacks. Most tests call HandleEvent directly, which skips
 * SDL's queue; input is then read after Input::BeginFrame, which makes the received events visible
 * to the queries. The quit flag is global, so the fixture resets it before and after.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/WindowRenderer.h"

namespace engine::test {
namespace {

/// The window back end on SDL's dummy video driver: no display needed.
class WindowRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before the window is created, because SDL reads it when its video system starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The window is 540 x 960 while the game draws in a reference frame of 1080 x 1920, so the two
    // spaces differ by a factor of two.
    window = std::make_unique<WindowRenderer>(WindowSettings{"test", 540, 960, 1080, 1920, false});
    if (!window->isOpen()) GTEST_SKIP() << "SDL has no dummy video driver here";
    Application::ResetQuit();
  }
  void TearDown() override { Application::ResetQuit(); }

  Engine engine;
  // Declared after the engine and so destroyed before it.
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
  // SDL gives finger positions as fractions of the window: 0.5 * 1080 = 540 and 0.25 * 1920 = 480
  // in reference pixels.
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  window->HandleEvent(e);
  // SDL_Event is a union, so it is cleared before being filled as another kind of event.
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
  // The up edge shows for this frame while the held state is already false.
  EXPECT_FALSE(Input::GetPointer());
}

TEST_F(WindowRendererTest, MouseCopiesOfTouchesAreIgnored) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  // SDL can mirror a touch as a mouse event carrying this id; accepting both would count one tap
  // twice.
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
  // Button coordinates given to HandleEvent are taken as they are, unlike the finger fractions.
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
  // Backspace and Return arrive as key events and not as text input, so the window passes them to
  // the handler as \b and \n.
  key.key.keysym.sym = SDLK_BACKSPACE;
  window->HandleEvent(key);
  key.key.keysym.sym = SDLK_RETURN;
  window->HandleEvent(key);
  // A single "ab" shows that the text sent before a handler was set was dropped and not kept for
  // later.
  EXPECT_EQ(typed, "ab\b\n");
}

TEST_F(WindowRendererTest, ClosingTheWindowAsksTheGameToQuit) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  // Goes through SDL's own queue, so this covers PumpEvents as well as the handling of the event.
  SDL_PushEvent(&e);
  window->PumpEvents();
  EXPECT_TRUE(Application::quitRequested());
}

/// What the game's behaviours hear of the application going away and coming back.
class PauseRecorder : public Behaviour {
  ENGINE_COMPONENT(PauseRecorder)
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
  std::vector<std::string> seen;
};

TEST_F(WindowRendererTest, LosingAndRegainingFocusPausesAndResumesTheGameOnce) {
  struct Case {
    const char* name;
    std::vector<Uint8> events;
    std::vector<std::string> expected;
  };
  // Minimising sends four events yet must give one pause and one resume, so an event that does not
  // change the paused state is not reported.
  const Case cases[] = {
      {"focus lost and gained", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {"pause", "resume"}},
      {"minimised and restored",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
       {"pause", "resume"}},
      {"gaining focus while running", {SDL_WINDOWEVENT_FOCUS_GAINED}, {}},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("recorder");
    // Each case has its own recorder, so what an earlier case heard cannot enter the comparison.
    auto* recorder = go->AddComponent<PauseRecorder>();
    for (Uint8 kind : c.events) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = kind;
      window->HandleEvent(e);
    }
    EXPECT_EQ(recorder->seen, c.expected) << c.name;
    EXPECT_FALSE(Application::isPaused()) << c.name;
    Destroy(go);
    engine.Frame(0.016f);
  }
}

TEST_F(WindowRendererTest, F1ReachesInput) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F1;
  window->HandleEvent(e);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::F1));
}

}  // namespace
}  // namespace engine::test
