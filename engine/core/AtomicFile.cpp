#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

std::optional<std::string> AtomicFile::Read(const fs::path& path, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Without O_NONBLOCK, opening a FIFO would wait for a writer; it is refused below like every
  // file that is not a regular one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int cause = errno;
    ::close(fd);
    return fail(std::strerror(cause));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  // Read straight into the text, sized from the file: one read for a file that does not change.
  const auto expected = static_cast<size_t>(st.st_size);
  std::string text(expected + 1, '\0');
  size_t size = 0;
  for (;;) {
    if (size == text.size()) text.resize(text.size() * 2);
    const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return fail("read failed");
    }
    if (n == 0) break;
    size += static_cast<size_t>(n);
    // A short read that brought the file to the length it had is its end.
    if (size < text.size() && size == expected) break;
  }
  ::close(fd);
  text.resize(size);
  return text;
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
  const bool scratch = IsInScratchDirectory(path);
  const bool toDisk = flush == Flush::kToDisk && !scratch;
  if (toDisk && ::fdatasync(fd) != 0) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail("flush failed");
  }
  ::close(fd);
  // A rename over an existing file makes a file system with delayed allocation (ext4) write the
  // new file's data out at once, a disk round trip per write. A scratch folder's files never
  // have to reach the disk: there the old file goes first and the rename replaces nothing.
  if (scratch) ::unlink(path.c_str());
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
  // The closing separator makes the prefix test stop at a folder boundary: "/tmp/run/" matches
  // "/tmp/run/a" but not "/tmp/run2/a".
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
