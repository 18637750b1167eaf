#pragma once
// Whole-file reads and crash-safe writes: a write goes to a temporary file beside the target,
// is flushed to disk and then renamed over it, and the folder is flushed after the rename, so
// the target always holds the old or the new contents, never a torn mix, even after a power cut.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AtomicFile {
  /// Whether a write waits for the disk. kDeferred still replaces the file atomically (a reader
  /// sees the old or the new contents) but leaves the flush to the system: for a copy whose loss
  /// in a power cut costs nothing, because the file it copies is already on disk.
  enum class Flush { kToDisk, kDeferred };

  /// The whole file, or nullopt when it cannot be read (error says why).
  static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);
  static constexpr std::filesystem::perms kDefaultPerms =
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read |
      std::filesystem::perms::others_read;
  /// Replaces the file's contents atomically, the new file made with `perms` (less the process's
  /// umask); false with a reason on failure.
  static bool Write(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr,
                    Flush flush = Flush::kToDisk, std::filesystem::perms perms = kDefaultPerms);
  /// Told of every file Write replaced, on the writing thread (the browser copies its files to
  /// lasting storage then). Main thread, before any write; empty: no one is told.
  using WriteObserver = std::function<void(const std::filesystem::path&)>;
  static void SetWriteObserver(WriteObserver observer);
  /// Renames a file aside as "<name>.<tag>-<unix time>" ("-<unix time>-<n>" when that name is
  /// taken, so nothing set aside is ever overwritten) and returns the new path (empty on failure).
  /// Only the kKeptAside newest copies of one file and tag are kept: a file damaged on every
  /// start must not fill the disk with copies.
  static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag);
  static constexpr int kKeptAside = 3;

  /// Files under a scratch directory (a headless run's temporary data directory, removed when
  /// the run ends) are still written whole but not flushed to disk, and the old file is removed
  /// before the new one takes its name (a reader may find none for that moment): nothing there
  /// has to survive a crash, and a flush, or a rename over a file, costs a disk round trip.
  static void AddScratchDirectory(const std::filesystem::path& dir);
  static void RemoveScratchDirectory(const std::filesystem::path& dir);
  static bool IsInScratchDirectory(const std::filesystem::path& path);

 private:
  static void PruneAside(const std::filesystem::path& path, std::string_view tag);
};

}  // namespace engine
