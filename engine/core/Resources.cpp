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

/// The extension of a file name, as std::filesystem::path::extension gives it (none for a name
/// that only starts with a dot).
std::string_view ExtensionOf(std::string_view fileName) {
  const size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || fileName == "..") return {};
  return fileName.substr(dot);
}

bool IsResourceName(std::string_view fileName) {
  const std::string_view extension = ExtensionOf(fileName);
  for (std::string_view kind : kResourceExtensions)
    if (extension == kind) return true;
  return false;
}

bool IsResource(const fs::path& file) { return IsResourceName(file.filename().native()); }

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
  /// A root and a folder below it as a look-up writes them -> the folder's index, so a look-up
  /// in a folder seen before neither builds nor normalises a path.
  std::map<std::string, const FolderIndex*, std::less<>> byRequestFolder;
  std::string requestFolder;  ///< the key being looked up, kept to spare an allocation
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

/// The index of `dir` below `root` ("" for the root itself). The caller holds the mutex.
const FolderIndex& FolderBelow(const fs::path& root, std::string_view dir) {
  std::string& key = R().requestFolder;
  key.assign(root.native());
  if (!dir.empty()) key.append("/").append(dir);
  if (auto it = R().byRequestFolder.find(key); it != R().byRequestFolder.end()) return *it->second;
  const FolderIndex& index = Folder(dir.empty() ? root : root / dir);
  R().byRequestFolder.emplace(key, &index);
  return index;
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
  R().byRequestFolder.clear();
  ++R().generation;
  return true;
}

const fs::path& Resources::ContentDirectory() { return R().content; }

std::uint64_t Resources::Generation() {
  std::lock_guard lock(R().mutex);
  return R().generation;
}

bool Resources::IsInsideContent(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

fs::path Resources::Resolve(std::string_view path) {
  // A resource name never reaches outside the content folders, whoever wrote it.
  if (!IsInsideContent(path)) return {};
  const size_t slash = path.rfind('/');
  const std::string_view dir = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const bool exact = IsResourceName(name);
  std::lock_guard lock(R().mutex);
  for (const fs::path* root : {&R().content, &R().generated}) {
    if (root->empty()) continue;
    const FolderIndex& folder = FolderBelow(*root, dir);
    if (exact)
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
  // Adding the extension first keeps a LevelData.png from ever being picked for "LevelData".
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
    // A file that cannot be read is left out without a message, so the result may be shorter than
    // the folder's JSON list.
    if (auto text = AtomicFile::Read(f.path)) out.push_back({f.name, std::move(*text)});
  }
  return out;
}

}  // namespace engine
