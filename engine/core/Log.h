#pragma once
// The engine's log: spdlog underneath, a capture sink for tests, and listeners (the sim's trace).
// The console is for what needs a look (warnings and errors); the rest is there when asked for.
// Log lines are for developers only; the game never shows them to players.

// The core of the formatting library formats every line the game logs (the work is done in the
// compiled library); the full header's templates cost each includer a quarter of a second.
#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);

  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  template <class... A>
  static void Infof(fmt::format_string<A...> f, A&&... a) {
    Info(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warningf(fmt::format_string<A...> f, A&&... a) {
    Warning(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Errorf(fmt::format_string<A...> f, A&&... a) {
    Error(fmt::format(f, std::forward<A>(a)...));
  }

  /// Silences or restores the console sink (the sim prints its trace instead).
  static void SetConsoleEnabled(bool enabled);
  /// The least level the console shows: warnings and errors unless asked for more. Listeners
  /// (the trace, captures) get every line whatever the console shows.
  static void SetConsoleLevel(LogLevel least);

  using Listener = std::function<void(LogLevel, std::string_view)>;
  /// Adds a listener called for every line; returns an id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

struct LogLine {
  LogLevel level;
  std::string text;
};

/// Records every log line while alive. Tests assert on what the game logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  /// How many lines contain `needle`.
  int Count(std::string_view needle) const;
  bool Contains(std::string_view needle) const { return Count(needle) > 0; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int id_;
};

}  // namespace engine
