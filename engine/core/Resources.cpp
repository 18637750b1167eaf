#include "engine/core/Resources.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/AtomicFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTextExtension = ".json";
constexpr std::string_view kResourceExtensions[] = {".json", ".png", ".wav", ".ttf", ".woff2"};

bool IsResource(const fs::path& file) {
  std::string extension = file.extension().string();
  for (std::string_view kind : kResourceExtensions)
    if (extension == kind) return true;
  return false;
}

/// The resource files directly in one folder of one root, in path order.
struct FolderIndex {
  struct Entry {
    std::string fileName;  ///< with extension
    std::string stem;
    fs::path path;
  };
  std::vector<Entry> files;
};

struct Roots {
  fs::path content;
  fs::path generated;
  std::uint64_t generation = 0;
  std::mutex mutex;
  std::map<std::string, FolderIndex, std::less<>> folders;  // folder path on disk -> its files
};
Roots& R() {
  static Roots r;
  return r;
}

std::vector<fs::path> RootList() {
  std::vector<fs::path> out;
  if (!R().content.empty()) out.push_back(R().content);
  if (!R().generated.empty()) out.push_back(R().generated);
  return out;
}

/// The folder's index, listed from disk the first time it is asked for (an absent folder indexes
/// as empty). The caller holds the mutex; the reference stays valid until the roots change.
const FolderIndex& Folder(const fs::path& dir) {
  const std::string key = dir.lexically_normal().string();
  if (auto it = R().folders.find(key); it != R().folders.end()) return it->second;
  FolderIndex index;
  std::error_code ec;
  if (fs::is_directory(dir, ec))
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file(ec) && IsResource(e.path()))
        index.files.push_back({e.path().filename().string(), e.path().stem().string(), e.path()});
  std::sort(index.files.begin(), index.files.end(),
            [](const FolderIndex::Entry& a, const FolderIndex::Entry& b) { return a.path < b.path; });
  return R().folders.emplace(key, std::move(index)).first->second;
}
}  // namespace

bool Resources::SetContentDirectory(const fs::path& content, const fs::path& generated, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(content, ec)) {
    if (error) *error = "content directory not found: " + content.string();
    return false;
  }
  std::lock_guard lock(R().mutex);
  R().content = content;
  R().generated = generated;
  R().folders.clear();
  ++R().generation;
  return true;
}

const fs::path& Resources::ContentDirectory() { return R().content; }

std::uint64_t Resources::Generation() {
  std::lock_guard lock(R().mutex);
  return R().generation;
}

bool Resources::IsInsideContent(std::string_view path) {
  fs::path p(path);
  if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
  for (const fs::path& part : p)
    if (part == "..") return false;
  return true;
}

fs::path Resources::Resolve(std::string_view path) {
  // A resource name never reaches outside the content folders, whoever wrote it.
  if (!IsInsideContent(path)) return {};
  std::lock_guard lock(R().mutex);
  for (const fs::path& root : RootList()) {
    const fs::path exact = root / path;
    const std::string name = exact.filename().string();
    const FolderIndex& folder = Folder(exact.parent_path());
    if (IsResource(exact))
      for (const FolderIndex::Entry& e : folder.files)
        if (e.fileName == name) return e.path;
    // Without an extension: the first file of that name, in name order.
    for (const FolderIndex::Entry& e : folder.files)
      if (e.stem == name) return e.path;
  }
  return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::string exact(path);
  if (!exact.ends_with(kTextExtension)) exact += kTextExtension;
  fs::path file = Resolve(exact);
  if (file.empty()) return std::nullopt;
  return AtomicFile::Read(file);
}

std::vector<ResourceFile> Resources::List(std::string_view folder) {
  std::vector<ResourceFile> out;
  std::lock_guard lock(R().mutex);
  for (const fs::path& root : RootList())
    for (const FolderIndex::Entry& e : Folder(root / folder).files)
      if (!e.stem.empty() && e.stem[0] != '.') out.push_back({e.stem, e.path});
  std::stable_sort(out.begin(), out.end(),
                   [](const ResourceFile& a, const ResourceFile& b) { return a.name < b.name; });
  return out;
}

std::vector<TextAsset> Resources::LoadAllText(std::string_view folder) {
  std::vector<TextAsset> out;
  for (const ResourceFile& f : List(folder)) {
    if (f.path.extension() != kTextExtension) continue;
    if (auto text = AtomicFile::Read(f.path)) out.push_back({f.name, std::move(*text)});
  }
  return out;
}

}  // namespace engine
