#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

std::optional<std::string> AtomicFile::Read(const fs::path& path, std::string* error) {
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
    if (error) *error = "not a regular file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    if (error) *error = "read failed";
    return std::nullopt;
  }
  return ss.str();
}

namespace {
AtomicFile::WriteObserver& Observer() {
  static AtomicFile::WriteObserver observer;
  return observer;
}
bool Written(const fs::path& path) {
  if (Observer()) Observer()(path);
  return true;
}
}  // namespace

void AtomicFile::SetWriteObserver(WriteObserver observer) { Observer() = std::move(observer); }

bool AtomicFile::Write(const fs::path& path, std::string_view contents, std::string* error, Flush flush,
                       fs::perms perms) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    return false;
  };
  fs::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(perms));
  if (fd < 0) return fail("cannot create temporary file");
  const char* p = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail("write failed");
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  const bool toDisk = flush == Flush::kToDisk && !IsInScratchDirectory(path);
  if (toDisk && ::fdatasync(fd) != 0) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail("flush failed");
  }
  ::close(fd);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return fail("rename failed");
  }
  // The rename lives in the folder's entries: flush them too, or a power cut can bring back the
  // old file (or none). A scratch folder is thrown away with its run: nothing to flush.
  if (!toDisk) return Written(path);
  fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return fail("cannot open the folder to flush it");
  bool synced = ::fsync(dir) == 0;
  ::close(dir);
  if (!synced) return fail("folder flush failed");
  return Written(path);
}

fs::path AtomicFile::MoveAside(const fs::path& path, std::string_view tag) {
  fs::path stem = path;
  stem += "." + std::string(tag) + "-" + std::to_string(std::time(nullptr));
  // Past the highest number taken in this second, so a copy never takes the name of one pruned
  // before it and always sorts as the newest.
  std::error_code ec;
  long long last = 0;
  const std::string prefix = stem.filename().string();
  fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name == prefix) last = std::max(last, 1LL);
    long long n = 0;
    if (name.size() > prefix.size() + 1 && name.compare(0, prefix.size() + 1, prefix + "-") == 0 &&
        std::sscanf(name.c_str() + prefix.size() + 1, "%lld", &n) == 1)
      last = std::max(last, n);
  }
  fs::path aside = stem;
  if (last > 0) aside += "-" + std::to_string(last + 1);
  fs::rename(path, aside, ec);
  if (ec) return {};
  PruneAside(path, tag);
  return aside;
}

void AtomicFile::PruneAside(const fs::path& path, std::string_view tag) {
  // "<name>.<tag>-<time>[-<n>]": ordered by time, then by n (a name without n came first).
  const std::string prefix = path.filename().string() + "." + std::string(tag) + "-";
  std::vector<std::pair<std::pair<long long, long long>, fs::path>> copies;
  std::error_code ec;
  fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    long long time = 0;
    long long n = 1;
    if (std::sscanf(name.c_str() + prefix.size(), "%lld-%lld", &time, &n) < 1) continue;
    copies.push_back({{time, n}, entry.path()});
  }
  if (copies.size() <= static_cast<size_t>(kKeptAside)) return;
  std::sort(copies.begin(), copies.end());
  for (size_t i = 0; i + kKeptAside < copies.size(); ++i) fs::remove(copies[i].second, ec);
}

namespace {
struct ScratchDirectories {
  std::mutex mutex;
  std::vector<std::string> dirs;  ///< normalised, each ending in a separator
};
ScratchDirectories& Scratch() {
  static ScratchDirectories s;
  return s;
}
std::string DirectoryKey(const fs::path& dir) {
  std::string key = fs::absolute(dir).lexically_normal().string();
  if (key.empty() || key.back() != fs::path::preferred_separator) key += fs::path::preferred_separator;
  return key;
}
}  // namespace

void AtomicFile::AddScratchDirectory(const fs::path& dir) {
  ScratchDirectories& s = Scratch();
  std::lock_guard lock(s.mutex);
  s.dirs.push_back(DirectoryKey(dir));
}

void AtomicFile::RemoveScratchDirectory(const fs::path& dir) {
  ScratchDirectories& s = Scratch();
  std::lock_guard lock(s.mutex);
  std::erase(s.dirs, DirectoryKey(dir));
}

bool AtomicFile::IsInScratchDirectory(const fs::path& path) {
  ScratchDirectories& s = Scratch();
  std::lock_guard lock(s.mutex);
  if (s.dirs.empty()) return false;
  const std::string file = fs::absolute(path).lexically_normal().string();
  for (const std::string& dir : s.dirs)
    if (file.compare(0, dir.size(), dir) == 0) return true;
  return false;
}

}  // namespace engine
