#pragma once
// JsonLineFile: a file of JSON lines that a desktop service appends its records to (analytics
// events, attribution records). The file is opened on the first record, with its folder, and
// kept open: each record is one write of its whole line, so a line reaches the file the moment
// it is recorded, as a reader or a crash expects, and recording one allocates nothing.

#include <filesystem>
#include <string_view>

#include "engine/core/JsonWriter.h"

namespace sdk {

class JsonLineFile {
 public:
  /// `what` names the records in the one error line a file that cannot be written gets
  /// ("Analytics: cannot write F; events are dropped").
  JsonLineFile(std::filesystem::path file, const char* service, const char* what);
  ~JsonLineFile();
  JsonLineFile(const JsonLineFile&) = delete;
  JsonLineFile& operator=(const JsonLineFile&) = delete;

  /// The writer for the next record: cleared, its storage kept.
  engine::JsonWriter& Begin();
  /// Appends the record written since Begin, and a line end. A file that cannot be opened is
  /// tried again at the next record; the error is logged once.
  void End();

  const std::filesystem::path& path() const { return file_; }

 private:
  bool Open();
  void Fail();

  std::filesystem::path file_;
  const char* service_;
  const char* what_;
  engine::JsonWriter writer_;
  int fd_ = -1;
  bool failureLogged_ = false;
};

}  // namespace sdk
