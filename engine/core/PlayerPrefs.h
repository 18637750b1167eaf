#pragma once
// PlayerPrefs: the key-value preference store. Strings kept in one JSON object file
// (prefs.json in the data directory), rewritten atomically on every change. Each write first
// copies the file's previous contents to prefs.json.bak, a file of its own that damage to
// prefs.json cannot reach; when prefs.json is damaged or missing, the backup loads.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlayerPrefs {
 public:
  /// Opens the store in `dataDir` (created if missing). A file that does not parse (or is past
  /// the JSON reader's limits) is renamed aside under a unique name and the backup file loads;
  /// with no readable backup the store starts empty. Returns false with a reason only when the
  /// directory or the file cannot be read or written at all.
  static bool Open(const std::filesystem::path& dataDir, std::string* error = nullptr);
  /// Forgets the open store (tests).
  static void Close();
  static bool IsOpen();
  static std::filesystem::path FilePath();
  static std::filesystem::path BackupPath();

  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  /// The value `key` holds in the backup file (the store as it was before its last change),
  /// when that file reads and holds the key: the last copy to try when prefs.json's is damaged.
  static std::optional<std::string> GetStringFromBackupFile(std::string_view key);
  /// prefs.json as it stands is not a copy worth keeping (its caller found damage in it): the
  /// next write leaves the backup file as it is instead of copying prefs.json over it.
  static void KeepBackupFile();
  static void SetString(std::string_view key, std::string_view value);
  /// Sets several keys with one write of the file; false (and one logged error) when it fails.
  static bool SetStrings(std::initializer_list<std::pair<std::string_view, std::string_view>> values);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  /// Every key the store holds, in order.
  static std::vector<std::string> Keys();
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes the store now; false (and one logged error) when the write fails.
  static bool Save();
  /// True while a change has not reached the file (the last write failed): the next Save, or
  /// the next change, writes it again.
  static bool HasUnsavedChanges();
};

}  // namespace engine
