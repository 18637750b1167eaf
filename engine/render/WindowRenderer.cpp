/*
 * Opens an SDL window, gives its renderer to the SdlRenderer base and passes the window's events
 * on to Input and Application. PumpEvents drains the event queue into HandleEvent, while EndFrame
 * draws the debug GUI, takes a capture if one was asked for, presents the frame and then runs the
 * base class's own end of frame. Opening can fail at several steps, so later methods test
 * videoStarted_ or windowRenderer_ before they call SDL.
 */
#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/debug/ImmediateGui.h"
#include "engine/render/PngFile.h"

namespace engine {

namespace {

// Leaves `out` untouched when it returns false, so callers must test the result before reading the
// key. The system's back key and Backspace both become Key::Back.
bool ToKey(SDL_Keycode code, Key& out) {
  switch (code) {
    case SDLK_ESCAPE: out = Key::Escape; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_RETURN: out = Key::Return; return true;
    case SDLK_AC_BACK:
    case SDLK_BACKSPACE: out = Key::Back; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_F1: out = Key::F1; return true;
    case SDLK_F12: out = Key::F12; return true;
    case SDLK_c: out = Key::C; return true;
    default: return false;
  }
}

}  // namespace

WindowRenderer::WindowRenderer(WindowSettings settings, FontSettings fonts)
    : SdlRenderer(std::move(fonts)), settings_(std::move(settings)) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Errorf("cannot open the game window: {}", SDL_GetError());
    return;
  }
  // Set before the window is tried, so the destructor balances the successful init even when no
  // window opens.
  videoStarted_ = true;
  window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings_.width,
                             settings_.height,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (settings_.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
  if (!window_) {
    Log::Errorf("cannot open the game window: {}", SDL_GetError());
    return;
  }
  // SDL reads this hint when a texture is created, so it has to be set before the textures are
  // made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // sprites are scaled smoothly on a GPU
  Uint32 flags = SDL_RENDERER_ACCELERATED | (settings_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  windowRenderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!windowRenderer_) windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!windowRenderer_) {
    Log::Errorf("cannot draw in the game window: {}", SDL_GetError());
    // A window that cannot be drawn in is closed at once: the null pointer makes isOpen() false
    // and keeps the destructor from destroying it twice.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return;
  }
  // The reference frame is scaled to the window by SDL, which also maps mouse positions back.
  SDL_RenderSetLogicalSize(windowRenderer_, settings_.referenceWidth, settings_.referenceHeight);
  Attach(windowRenderer_,
         {static_cast<float>(settings_.referenceWidth), static_cast<float>(settings_.referenceHeight)});
}

WindowRenderer::~WindowRenderer() {
  // Teardown mirrors construction: the base class and the debug GUI let go while the renderer
  // still exists, the renderer goes before its window, and the subsystems stop last.
  Detach();
  ImmediateGui::Release(windowRenderer_);
  if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowRenderer::HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

// Only one path is held, so a second call before EndFrame replaces the first.
void WindowRenderer::CaptureFrame(std::string path) { capturePath_ = std::move(path); }

namespace {
/// The window's pixels as drawn so far, saved as a PNG at the window's own size; false with the
/// reason in `error` when they did not reach the disk.
bool SaveWindowPixels(SDL_Renderer* renderer, const std::string& path, std::string* error) {
  int width = 0, height = 0;
  // The output size is in real pixels: a 540 x 960 high-DPI window at scale 2 gives a 1080 x 1920
  // picture.
  SDL_Surface* shot = SDL_GetRendererOutputSize(renderer, &width, &height) == 0
                          ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                          : nullptr;
  if (!shot) {
    *error = SDL_GetError();
    return false;
  }
  // The logical size scales reads as well as draws: read the whole output, then put it back.
  int logicalWidth = 0, logicalHeight = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
  SDL_RenderSetLogicalSize(renderer, 0, 0);
  const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
  if (!read) *error = SDL_GetError();
  const bool ok = read && WritePng(shot, path, error);
  SDL_FreeSurface(shot);
  return ok;
}
}  // namespace

void WindowRenderer::EndFrame() {
  // The debug GUI is drawn first so that it appears in the capture, and the capture comes before
  // presenting because the back buffer's contents are undefined afterwards.
  ImmediateGui::Render(windowRenderer_, TargetSize());
  if (windowRenderer_ && !capturePath_.empty()) {
    std::string error;
    // The save runs first in this test, so a later capture is still attempted after an earlier
    // failure; only the first message is kept.
    if (!SaveWindowPixels(windowRenderer_, capturePath_, &error) && captureError_.empty())
      captureError_ = "cannot save the window's picture to " + capturePath_ + ": " + error;
    // Cleared on failure as well, so a bad path is not retried every frame.
    capturePath_.clear();
  }
  if (windowRenderer_) SDL_RenderPresent(windowRenderer_);
  SdlRenderer::EndFrame();
}

void WindowRenderer::SetTextHandler(TextHandler handler) {
  textHandler_ = std::move(handler);
  if (!videoStarted_) return;
  if (textHandler_)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void WindowRenderer::PumpEvents() {
  if (!videoStarted_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void WindowRenderer::HandleEvent(const SDL_Event& event) {
  const Vec2 reference{static_cast<float>(settings_.referenceWidth), static_cast<float>(settings_.referenceHeight)};
  switch (event.type) {
    case SDL_QUIT: Application::Quit(); break;
    case SDL_WINDOWEVENT:
      // The window losing focus (or being minimised) is the game going to the background, as a
      // phone's app switch is; regaining it brings the game back. Each is sent once.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::Focus(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::Focus(false);
      // Minimising may send both events; the isPaused check keeps the second from pausing again.
      if ((event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) &&
          !Application::isPaused())
        Application::Pause(true);
      if ((event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_RESTORED) &&
          Application::isPaused())
        Application::Pause(false);
      break;
    // Touches arrive as finger events; SDL's mouse copies of them are skipped. With a logical
    // size set, SDL has already placed a finger within the frame (bars excluded).
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        Input::InjectPointerDown({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
        Input::InjectPointerUp({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        Input::InjectPointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      break;
    case SDL_FINGERDOWN:
      // Finger positions run from 0 to 1 across the frame: (0.5, 0.25) in a 1080 x 1920 frame
      // becomes (540, 480).
      Input::InjectPointerDown({event.tfinger.x * reference.x, event.tfinger.y * reference.y});
      break;
    case SDL_FINGERUP: Input::InjectPointerUp({event.tfinger.x * reference.x, event.tfinger.y * reference.y}); break;
    case SDL_FINGERMOTION:
      Input::InjectPointerMove({event.tfinger.x * reference.x, event.tfinger.y * reference.y});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (Key key; !event.key.repeat && ToKey(event.key.keysym.sym, key))
        Input::InjectKey(key, event.type == SDL_KEYDOWN);
      // Key repeats are let through here, unlike above, so holding Backspace keeps deleting. SDL's
      // text events do not carry these two keys.
      if (event.type == SDL_KEYDOWN && textHandler_) {
        if (event.key.keysym.sym == SDLK_BACKSPACE) textHandler_("\b");
        if (event.key.keysym.sym == SDLK_RETURN) textHandler_("\n");
      }
      break;
    case SDL_TEXTINPUT:
      // The text points into the event, so a handler that keeps it must copy it.
      if (textHandler_) textHandler_(event.text.text);
      break;
    default: break;
  }
}

}  // namespace engine
