/*
 * Turns resource names into files under two root directories and reads the JSON ones. The roots
 * are set once the content directory is known to exist, and every lookup walks them in the same
 * order, so content wins over generated. Single lookups stop at the first root with a match, while
 * folder listings gather from both. Until the roots are set, lookups find nothing.
 */
#include "engine/core/Resources.h"

#include <algorithm>

#include "engine/core/AtomicFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
struct Roots {
  fs::path content;
  fs::path generated;
};
Roots& R() {
  static Roots r;
  return r;
}

constexpr std::string_view kTextExtension = ".json";
constexpr std::string_view kResourceExtensions[] = {".json", ".png", ".wav"};

bool IsResource(const fs::path& file) {
  std::string extension = file.extension().string();
  for (std::string_view kind : kResourceExtensions)
    if (extension == kind) return true;
  return false;
}

std::vector<fs::path> RootList() {
  // An unset root is left out; otherwise its empty path would make lookups relative to the working
  // directory.
  std::vector<fs::path> out;
  if (!R().content.empty()) out.push_back(R().content);
  if (!R().generated.empty()) out.push_back(R().generated);
  return out;
}
}  // namespace

bool Resources::SetContentDirectory(const fs::path& content, const fs::path& generated, std::string* error) {
  std::error_code ec;
  // The roots change only after this check passes, so a failed call leaves the earlier ones in
  // force. The generated directory is not checked here; lookups skip it if it is missing.
  if (!fs::is_directory(content, ec)) {
    if (error) *error = "content directory not found: " + content.string();
    return false;
  }
  R().content = content;
  R().generated = generated;
  return true;
}

const fs::path& Resources::ContentDirectory() { return R().content; }

fs::path Resources::Resolve(std::string_view path) {
  std::error_code ec;
  for (const fs::path& root : RootList()) {
    fs::path exact = root / path;
    if (IsResource(exact) && fs::is_regular_file(exact, ec)) return exact;
    // Each root is tried both ways before the next one, so "coin" found as content/coin.wav beats
    // anything in the generated root. The whole file name is compared with the stems, and the
    // smallest path wins: coin.json comes before coin.wav.
    fs::path dir = exact.parent_path();
    std::string stem = exact.filename().string();
    if (!fs::is_directory(dir, ec)) continue;
    // Without an extension: the first file of that name, in name order.
    std::vector<fs::path> matches;
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && IsResource(e.path()) && e.path().stem().string() == stem) matches.push_back(e.path());
    if (!matches.empty()) return *std::min_element(matches.begin(), matches.end());
  }
  return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::string exact(path);
  // Adding the extension first keeps a LevelData.png from ever being picked for "LevelData".
  if (!exact.ends_with(kTextExtension)) exact += kTextExtension;
  fs::path file = Resolve(exact);
  if (file.empty()) return std::nullopt;
  return AtomicFile::Read(file);
}

std::vector<ResourceFile> Resources::List(std::string_view folder) {
  std::vector<ResourceFile> out;
  std::error_code ec;
  for (const fs::path& root : RootList()) {
    fs::path dir = root / folder;
    if (!fs::is_directory(dir, ec)) continue;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      if (!e.is_regular_file() || !IsResource(e.path())) continue;
      std::string name = e.path().stem().string();
      if (name.empty() || name[0] == '.') continue;
      out.push_back({name, e.path()});
    }
  }
  // A name present in both roots is listed twice; the stable sort keeps the content entry ahead of
  // the generated one.
  std::stable_sort(out.begin(), out.end(),
                   [](const ResourceFile& a, const ResourceFile& b) { return a.name < b.name; });
  return out;
}

std::vector<TextAsset> Resources::LoadAllText(std::string_view folder) {
  std::vector<TextAsset> out;
  for (const ResourceFile& f : List(folder)) {
    if (f.path.extension() != kTextExtension) continue;
    // A file that cannot be read is left out without a message, so the result may be shorter than
    // the folder's JSON list.
    if (auto text = AtomicFile::Read(f.path)) out.push_back({f.name, std::move(*text)});
  }
  return out;
}

}  // namespace engine
