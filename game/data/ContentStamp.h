#pragma once
// ContentStamp: what a start on unchanged content skips. Every start checks the loaded content
// before the first scene, and on the shipped content that check costs more than the rest of a
// short headless run's start. A content folder that passed is remembered by its fingerprint
// (every file's path, size and modification time, and the program file's, since another build
// may check more) in the user's cache folder; a start whose fingerprint is remembered skips the
// check. Any edit, a copy elsewhere or a new build checks again.

#include <filesystem>
#include <string>

namespace game {

class ContentStamp {
 public:
  /// The fingerprint of `contentDir` with the running program; remembered passes are kept in
  /// `stampFile`. An empty `stampFile` remembers nothing.
  ContentStamp(const std::filesystem::path& contentDir, std::filesystem::path stampFile);

  /// The file under $XDG_CACHE_HOME (or ~/.cache) where passes are kept; empty without either.
  static std::filesystem::path DefaultStampFile();

  const std::string& Fingerprint() const { return fingerprint_; }
  /// True when this content, with this program, passed the check before.
  bool Passed() const;
  /// Remembers a pass (the newest kKept passes are kept, for the several content folders and
  /// builds of one machine). A file that cannot be written only means checking again next time.
  void RecordPass() const;

  static constexpr int kKept = 8;

 private:
  std::string fingerprint_;
  std::filesystem::path stampFile_;
};

}  // namespace game
