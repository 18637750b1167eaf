#pragma once
// RecordStore: the player's record and its copies in the preference store.
//
// The record is kept under "PlayerData"; each save first keeps the previously stored good record
// under "PlayerData.backup". A stored text that does not parse, or that lacks the progress every
// record holds (a `{}`), is copied aside to "PlayerData.corrupt-<unix time>" and the backup (or a
// new record) loads; a text with fields that do not read as their types is copied aside the same
// way; its other fields are kept and the unreadable ones come from the backup.
// Only a record that read cleanly ever becomes the backup, and the player's only copy is never
// overwritten. Stored values outside their valid ranges are brought back into them and logged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/PlayerData.h"

namespace game {

class GameContent;

class RecordStore {
 public:
  /// Preference keys of the record and of the previous good record.
  static constexpr const char* kPlayerDataKey = "PlayerData";
  static constexpr const char* kBackupKey = "PlayerData.backup";
  static constexpr const char* kCorruptKeyPrefix = "PlayerData.corrupt-";
  /// Damaged records kept aside, newest first; older ones are forgotten.
  static constexpr size_t kKeptRecordsAside = 3;

  PlayerData& Record() { return record_; }
  const PlayerData& Record() const { return record_; }

  /// Reads the record from the preference store (see the file comment); a damaged record set
  /// aside is keyed by `now`, in unix seconds. A store that is not open is added to `problems`
  /// (and logged): nothing the player does can then be kept.
  void Load(int64_t now, std::vector<std::string>& problems);
  /// Writes the record. Nothing is written when the stored text is already this record and has
  /// reached the file; a failed write is tried again by the next.
  /// False when the record has not reached the disk (a full disk, a read-only data directory,
  /// no open store): the caller that must say so (a command's exit status) asks here.
  bool Save();
  /// The record as it is now is the one on disk: false after a failed save, or when a change
  /// made since the last save has not been written.
  bool ReachedDisk() const;
  /// Brings the stored level and store indices into the loaded tables (past the level table's
  /// end the replayed level must be one of the table's) and adds the seasonal counters the
  /// tables' steps need.
  void FitToContent(const GameContent& content);

 private:
  /// A key of the store not yet taken under which a damaged record is kept aside.
  static std::string RecordAsideKey(int64_t now);
  /// Forgets all but the newest few records kept aside.
  static void PruneRecordsAside();
  /// One entry per item id: of two entries of one item the higher status stays.
  void MergeDuplicateItems();
  /// Brings every stored value that needs no table into its valid range (logging each).
  void ClampStoredValues();
  void FitLevelsToTables(const GameContent& content);
  void AddSeasonalCounters(const GameContent& content);

  PlayerData record_;
  std::string lastSavedText_;
};

}  // namespace game
