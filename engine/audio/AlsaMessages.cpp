#include "engine/audio/AlsaMessages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#endif

#include "engine/core/Log.h"

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {
// The library's error handler type and setter, looked up at run time: SDL loads the library the
// same way, so the game does not link it and runs where it is missing.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetHandler = int (*)(AlsaErrorHandler);
constexpr const char* kAlsaLibrary = "libasound.so.2";
constexpr size_t kMessageChars = 512;

void ToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[kMessageChars];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::string where = file ? std::string(file) + ":" + std::to_string(line) : std::string("?");
  if (function) where += " (" + std::string(function) + ")";
  Log::Debug("ALSA lib " + where + " " + text + (err ? " [" + std::to_string(err) + "]" : std::string()));
}
}  // namespace

void RouteAlsaMessagesToLog() {
  // Kept loaded for the whole run, so SDL's own load finds this very copy and its handler.
  static void* library = ::dlopen(kAlsaLibrary, RTLD_NOW | RTLD_GLOBAL);
  if (!library) return;
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(library, "snd_lib_error_set_handler"))) set(&ToLog);
}
#else
void RouteAlsaMessagesToLog() {}
#endif

}  // namespace engine
