/*
 * Sends each log line to a coloured stderr console and then to the registered listeners. One state
 * object, created on first use, holds the console, the listeners and the mutex that every public
 * call takes. LogCapture is itself a listener, registered for as long as it lives.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;  // lines may come from worker threads (web requests)
  // Ordered by id, and ids only grow, so listeners hear a line in the order they were added.
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
  bool consoleEnabled = true;
  std::shared_ptr<spdlog::logger> console;

  LogState() {
    console = spdlog::stderr_color_mt("tiptoe");
    console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    console->set_level(spdlog::level::warn);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The text goes in as an argument, so braces inside it are not read as a format.
  if (s.consoleEnabled) s.console->log(ToSpd(level), "{}", text);
  // Listeners run with the mutex held, so they must not call Log themselves: the mutex is not
  // recursive.
  for (auto& [id, listener] : s.listeners) listener(level, text);
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().consoleEnabled = enabled;
}

void Log::SetConsoleLevel(LogLevel least) {
  std::lock_guard lock(State().mutex);
  State().console->set_level(ToSpd(least));
}

int Log::AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

// Waits for a Write in progress, so the listener is not running on another thread once this
// returns. An unknown id is ignored.
void Log::RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  State().listeners.erase(id);
}

LogCapture::LogCapture() {
  // The listener holds this object's address, which is why a capture cannot be copied.
  id_ = Log::AddListener([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

// Counts lines, not occurrences: a line holding the needle twice adds one.
int LogCapture::Count(std::string_view needle) const {
  int n = 0;
  for (const LogLine& line : lines_)
    if (line.text.find(needle) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
