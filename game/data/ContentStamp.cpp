#include "game/data/ContentStamp.h"

#include <fmt/format.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/AtomicFile.h"

namespace game {
namespace fs = std::filesystem;

namespace {

/// FNV-1a: a short, stable digest; the stamp only has to tell one content state from another.
struct Digest {
  std::uint64_t value = 14695981039346656037ull;
  void Add(std::string_view text) {
    for (unsigned char c : text) value = (value ^ c) * 1099511628211ull;
    value = (value ^ 0xff) * 1099511628211ull;  // a separator, so "ab","c" differs from "a","bc"
  }
};

struct FileState {
  std::string path;  ///< below the content folder
  long long size;
  long long seconds;
  long nanoseconds;
};

/// Every regular file below the open folder `dir`, with one fstatat each (the listing says which
/// entries are folders). False when some part cannot be read. Closes `dir`.
bool ListFiles(int dir, const std::string& prefix, std::vector<FileState>& files) {
  DIR* listing = ::fdopendir(dir);
  if (!listing) {
    ::close(dir);
    return false;
  }
  bool readable = true;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    unsigned char type = entry->d_type;
    struct stat st {};
    if (type == DT_UNKNOWN || type == DT_LNK || type == DT_REG) {
      if (::fstatat(dir, entry->d_name, &st, 0) != 0) {
        readable = false;
        continue;
      }
      type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    const std::string path = prefix + std::string(name);
    if (type == DT_DIR) {
      const int sub = ::openat(dir, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      readable = sub >= 0 && ListFiles(sub, path + "/", files) && readable;
    } else if (type == DT_REG) {
      files.push_back({path, static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                       st.st_mtim.tv_nsec});
    }
  }
  ::closedir(listing);
  return readable;
}

void AddFile(Digest& digest, const FileState& file) {
  digest.Add(file.path);
  digest.Add(fmt::format("{}:{}.{}", file.size, file.seconds, file.nanoseconds));
}

std::vector<std::string> StampLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::optional<std::string> text = engine::AtomicFile::Read(file);
  if (!text) return lines;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

ContentStamp::ContentStamp(const fs::path& contentDir, fs::path stampFile) : stampFile_(std::move(stampFile)) {
  Digest digest;
  std::error_code ec;
  const fs::path root = fs::absolute(contentDir, ec);
  digest.Add(root.native());
  std::vector<FileState> files;
  struct stat program {};
  bool readable = ::stat("/proc/self/exe", &program) == 0;
  files.push_back({"/proc/self/exe", static_cast<long long>(program.st_size),
                   static_cast<long long>(program.st_mtim.tv_sec), program.st_mtim.tv_nsec});
  const int dir = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  readable = !ec && dir >= 0 && ListFiles(dir, "", files) && readable;
  // Listing order is the file system's own: sorted, the same content gives the same stamp.
  std::sort(files.begin(), files.end(), [](const FileState& a, const FileState& b) { return a.path < b.path; });
  for (const FileState& file : files) AddFile(digest, file);
  // A folder that could not be read whole is never taken as checked.
  if (readable) fingerprint_ = fmt::format("{:016x}", digest.value);
}

fs::path ContentStamp::DefaultStampFile() {
  fs::path cache;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
    cache = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    cache = fs::path(home) / ".cache";
  } else {
    return {};
  }
  return cache / "tiptoe" / "content-checked";
}

bool ContentStamp::Passed() const {
  if (fingerprint_.empty() || stampFile_.empty()) return false;
  for (const std::string& line : StampLines(stampFile_))
    if (line == fingerprint_) return true;
  return false;
}

void ContentStamp::RecordPass() const {
  if (fingerprint_.empty() || stampFile_.empty()) return;
  std::vector<std::string> lines = StampLines(stampFile_);
  std::erase(lines, fingerprint_);
  lines.push_back(fingerprint_);
  if (lines.size() > static_cast<std::size_t>(kKept)) lines.erase(lines.begin(), lines.end() - kKept);
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  std::error_code ec;
  fs::create_directories(stampFile_.parent_path(), ec);
  // Losing the stamp in a power cut only costs one more check.
  engine::AtomicFile::Write(stampFile_, text, nullptr, engine::AtomicFile::Flush::kDeferred);
}

}  // namespace game
