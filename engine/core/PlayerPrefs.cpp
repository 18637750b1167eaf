#include "engine/core/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <map>
#include <optional>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "prefs.json";
constexpr const char* kBackupSuffix = ".bak";

struct Store {
  bool open = false;
  bool pending = false;
  fs::path file;
  fs::path backup;
  /// The text prefs.json holds (read or written by us, so it parses) and the one the backup holds.
  std::string fileText;
  std::string backupText;
  std::map<std::string, std::string, std::less<>> values;
  std::map<std::string, std::string, std::less<>> backupValues;
};

Store& S() {
  static Store s;
  return s;
}

/// Fills `values` from a stored text; false with the reason when it is not a JSON object.
bool ReadValues(std::string_view text, std::map<std::string, std::string, std::less<>>& values, std::string* why,
                const fs::path& file) {
  JsonReader::SalvageNotes notes;
  std::optional<nlohmann::json> j = JsonReader::ParseSalvaging(text, &notes, why);
  for (const std::string& note : notes) Log::Warningf("preferences file {}: {}", file.string(), note);
  if (j && !j->is_object()) *why = "not a JSON object";
  if (!j || !j->is_object()) return false;
  values.clear();
  // Values are kept flat, as text; the reader's depth limit bounds what a dump walks.
  for (auto& [k, v] : j->items())
    values[k] = v.is_string() ? v.get<std::string>() : v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return true;
}

/// prefs.json is damaged or missing: the previous save's copy, when there is one that reads.
void LoadBackup(Store& s, bool mainWasDamaged) {
  std::error_code ec;
  if (!fs::exists(s.backup, ec)) {
    if (mainWasDamaged) Log::Errorf("no preferences backup {}; starting empty", s.backup.string());
    return;
  }
  std::string why = "cannot be read";
  std::optional<std::string> text = AtomicFile::Read(s.backup, &why);
  if (text && ReadValues(*text, s.values, &why, s.backup)) {
    Log::Errorf("preferences loaded from the backup {}", s.backup.string());
    s.backupText = std::move(*text);
    s.backupValues = s.values;
    // prefs.json is not there yet: the first write puts it back.
    s.pending = true;
    return;
  }
  Log::Errorf("the preferences backup {} does not read either ({}); starting empty", s.backup.string(), why);
}
}  // namespace

bool PlayerPrefs::Open(const fs::path& dataDir, std::string* error) {
  Store& s = S();
  s = Store{};
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    if (error) *error = "cannot create data directory " + dataDir.string() + ": " + ec.message();
    return false;
  }
  s.file = dataDir / kFileName;
  s.backup = s.file;
  s.backup += kBackupSuffix;
  bool mainExists = fs::exists(s.file, ec);
  if (mainExists) {
    std::string why;
    auto text = AtomicFile::Read(s.file, &why);
    if (!text) {
      if (error) *error = "cannot read preferences " + s.file.string() + ": " + why;
      return false;
    }
    if (ReadValues(*text, s.values, &why, s.file)) {
      s.fileText = std::move(*text);
      if (auto backup = AtomicFile::Read(s.backup)) {
        std::string ignored;
        if (ReadValues(*backup, s.backupValues, &ignored, s.backup)) s.backupText = std::move(*backup);
      }
      s.open = true;
      return true;
    }
    fs::path aside = AtomicFile::MoveAside(s.file, "corrupt");
    Log::Errorf("preferences file {} does not parse ({}); kept aside as {}", s.file.string(), why, aside.string());
  }
  LoadBackup(s, mainExists);
  s.open = true;
  return true;
}

void PlayerPrefs::Close() { S() = Store{}; }
bool PlayerPrefs::IsOpen() { return S().open; }
fs::path PlayerPrefs::FilePath() { return S().file; }
fs::path PlayerPrefs::BackupPath() { return S().backup; }
bool PlayerPrefs::HasUnsavedChanges() { return S().pending; }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  auto it = S().values.find(key);
  return it == S().values.end() ? std::string(def) : it->second;
}

std::optional<std::string> PlayerPrefs::GetStringFromBackupFile(std::string_view key) {
  auto it = S().backupValues.find(key);
  if (it == S().backupValues.end()) return std::nullopt;
  return it->second;
}

void PlayerPrefs::KeepBackupFile() { S().fileText.clear(); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  S().values[std::string(key)] = std::string(value);
  Save();
}

bool PlayerPrefs::SetStrings(std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  for (const auto& [key, value] : values) S().values[std::string(key)] = std::string(value);
  return Save();
}

int PlayerPrefs::GetInt(std::string_view key, int def) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return def;
  int v = def;
  // Reads the leading number: "12abc" gives 12, while "abc" or a value too big for int gives def.
  auto [p, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
  return ec == std::errc() ? v : def;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }

float PlayerPrefs::GetFloat(std::string_view key, float def) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return def;
  // stof throws when the text starts with no number or the value is out of range; both give def.
  try {
    return std::stof(it->second);
  } catch (...) {
    return def;
  }
}

// JSON has no NaN or infinity, so these are stored as null and GetFloat then returns its default.
void PlayerPrefs::SetFloat(std::string_view key, float value) { SetString(key, nlohmann::json(value).dump()); }

bool PlayerPrefs::HasKey(std::string_view key) { return S().values.count(key) > 0; }

std::vector<std::string> PlayerPrefs::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, value] : S().values) keys.push_back(key);
  return keys;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return;
  S().values.erase(it);
  Save();
}

void PlayerPrefs::DeleteAll() {
  S().values.clear();
  Save();
}

bool PlayerPrefs::Save() {
  Store& s = S();
  if (!s.open) return false;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : s.values) j[k] = v;
  std::string text = j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string why;
  // The backup takes what prefs.json holds now before prefs.json changes; a failed backup
  // write keeps the older backup, which still reads. It is not flushed on its own: what it
  // copies is on disk already as prefs.json, and the flush of the folder after prefs.json's
  // rename below carries the backup's rename too. So a save waits for the disk once.
  if (!s.fileText.empty() && s.fileText != text && s.fileText != s.backupText) {
    if (AtomicFile::Write(s.backup, s.fileText, &why, AtomicFile::Flush::kDeferred)) {
      s.backupText = s.fileText;
      std::string ignored;
      ReadValues(s.backupText, s.backupValues, &ignored, s.backup);
    } else {
      Log::Errorf("cannot write the preferences backup {}: {}", s.backup.string(), why);
    }
  }
  if (!AtomicFile::Write(s.file, text, &why)) {
    s.pending = true;
    Log::Errorf("cannot write preferences {}: {}", s.file.string(), why);
    return false;
  }
  s.fileText = std::move(text);
  s.pending = false;
  return true;
}

}  // namespace engine
