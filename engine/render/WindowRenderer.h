#pragma once
// WindowRenderer: the game in a portrait SDL window. Everything is drawn in the 1080 x 1920
// reference frame and shown scaled to the window (540 x 960 by default); the window's events
// reach Input in reference pixels: mouse and touch press, release and move, the game's keys.
// Closing the window asks the application to quit; losing focus or minimising pauses it, and
// regaining focus or restoring resumes it.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ReferenceScreen.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
  std::string title = "tiptoe";
  int width = 540, height = 960;  ///< the window, in screen pixels
  int referenceWidth = ReferenceScreen::kWidth, referenceHeight = ReferenceScreen::kHeight;  ///< what is drawn
  bool vsync = true;
  /// Draw at the screen's own pixels where they are finer than its points (a phone's browser).
  bool highDpi = false;
};

class WindowRenderer : public SdlRenderer {
 public:
  explicit WindowRenderer(WindowSettings settings = {}, FontSettings fonts = {});
  ~WindowRenderer() override;

  /// True when the desktop has a display to open a window on (an X11 or Wayland one). Without
  /// one SDL may still "open" a window that nobody can see.
  static bool HasDisplay();

  /// False when no window could be opened (logged); drawing then does nothing.
  bool isOpen() const { return window_ != nullptr; }
  /// Saves what the window shows at the end of the current frame (before it is presented) as a
  /// PNG at `path`. A failed write is kept for captureError(), for the caller to report.
  void CaptureFrame(std::string path);
  /// Why the first capture that failed did not reach the disk; empty while none has failed.
  const std::string& captureError() const { return captureError_; }
  void EndFrame() override;
  void PumpEvents() override;
  /// Applies one window event to Input or Application (PumpEvents calls it for each event).
  void HandleEvent(const SDL_Event& event);

  /// Receives typed text for the focused input field: UTF-8 text, "\b" for backspace and "\n"
  /// for return (the UI's TypeText takes exactly that). Typing is off while no handler is set.
  using TextHandler = std::function<void(std::string_view)>;
  void SetTextHandler(TextHandler handler);

 private:
  WindowSettings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* windowRenderer_ = nullptr;
  bool videoStarted_ = false;
  TextHandler textHandler_;
  std::string capturePath_;
  std::string captureError_;
};

}  // namespace engine
