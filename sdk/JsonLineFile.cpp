/*
 * Begin clears the shared writer and End sends what was written into it to the file, so calls go
 * in pairs, one record at a time. The descriptor opens at the first End and closes with the
 * object.
 */
#include "sdk/JsonLineFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"

namespace sdk {

JsonLineFile::JsonLineFile(std::filesystem::path file, const char* service, const char* what)
    : file_(std::move(file)), service_(service), what_(what) {}

JsonLineFile::~JsonLineFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool JsonLineFile::Open() {
  if (fd_ >= 0) return true;
  std::error_code ec;
  // A folder that cannot be made is not reported here; the open below then fails.
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  return fd_ >= 0;
}

void JsonLineFile::Fail() {
  if (failureLogged_) return;
  failureLogged_ = true;
  engine::Log::Errorf("{}: cannot write {}; {} are dropped", service_, file_.string(), what_);
}

engine::JsonWriter& JsonLineFile::Begin() {
  writer_.Clear();
  return writer_;
}

void JsonLineFile::End() {
  if (!Open()) {
    Fail();
    return;
  }
  // The line end joins the record in one write, so another writer of the file never splits it.
  const std::string& line = writer_.LineEnd().text();
  size_t written = 0;
  while (written < line.size()) {
    ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
    // An interrupted write took no bytes, so the same remainder is tried again; a zero count ends
    // the loop rather than spinning.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail();
      return;
    }
    written += static_cast<size_t>(n);
  }
}

}  // namespace sdk
