#include "engine/core/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <map>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "prefs.json";

struct Store {
  bool open = false;
  fs::path file;
  std::map<std::string, std::string, std::less<>> values;
};

Store& S() {
  static Store s;
  return s;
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
  if (fs::exists(s.file, ec)) {
    std::string why;
    auto text = AtomicFile::Read(s.file, &why);
    if (!text) {
      if (error) *error = "cannot read preferences " + s.file.string() + ": " + why;
      return false;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object()) {
      for (auto& [k, v] : j.items()) s.values[k] = v.is_string() ? v.get<std::string>() : v.dump();
    } else {
      fs::path aside = AtomicFile::MoveAside(s.file, "corrupt");
      Log::Errorf("preferences file {} does not parse; kept aside as {}, starting empty", s.file.string(),
                  aside.string());
    }
  }
  s.open = true;
  return true;
}

void PlayerPrefs::Close() { S() = Store{}; }
bool PlayerPrefs::IsOpen() { return S().open; }
fs::path PlayerPrefs::FilePath() { return S().file; }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
  auto it = S().values.find(key);
  return it == S().values.end() ? std::string(def) : it->second;
}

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
  auto [p, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
  return ec == std::errc() ? v : def;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }

float PlayerPrefs::GetFloat(std::string_view key, float def) {
  auto it = S().values.find(key);
  if (it == S().values.end()) return def;
  try {
    return std::stof(it->second);
  } catch (...) {
    return def;
  }
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { SetString(key, nlohmann::json(value).dump()); }

bool PlayerPrefs::HasKey(std::string_view key) { return S().values.count(key) > 0; }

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
  std::string why;
  if (!AtomicFile::Write(s.file, j.dump(1), &why)) {
    Log::Errorf("cannot write preferences {}: {}", s.file.string(), why);
    return false;
  }
  return true;
}

}  // namespace engine
