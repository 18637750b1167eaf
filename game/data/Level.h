#pragma once
// One level of the normal or the Halloween track, as authored in the level tables.
//
// JSON keys: "level", "object" (placement strings), "end" (the length) and "boss" (scan strings).
// The placements and the scans are parsed from their strings on first use and kept.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Json.h"
#include "game/data/Milestone.h"

namespace game {

class Level {
 public:
  int32_t level = 0;                          ///< 1 marks the first level, which starts the tutorial
  std::vector<std::string> object;            ///< placements, "distance_id", e.g. "35.5_12"
  float totalDistance = 0;                    ///< where the finish stands and the level is won
  std::vector<std::string> enermyDataString;  ///< scans, "trigger_lead_duration", e.g. "10_3_4"

  /// The parsed placements in string order. Built on the first read that finds the list empty,
  /// so a level whose strings yield nothing is parsed again on every read.
  const std::vector<game::Milestone>& Milestone() const;
  /// The parsed scans, one list of numbers per scan string that yielded any. Built like Milestone.
  const std::vector<std::vector<float>>& EnermyData() const;

  /// Rebuilds the placements from `object`, skipping every string that does not parse.
  void GenerateMilestones() const;
  /// Rebuilds the scans from `enermyDataString`, dropping every part that is not a number and
  /// every scan string that yields no number.
  void GenerateEnermyData() const;

  /// One placement string: the distance (a plain decimal), '_', the id (',' read as '.', then a
  /// whole number in the currency style); parts after the second are ignored.
  static std::optional<game::Milestone> ParsePlacement(std::string_view text);
  /// One scan string: the numbers between its '_'s that read; empty when none does.
  static std::vector<float> ParseScan(std::string_view text);

 private:
  mutable std::vector<game::Milestone> milestone_;
  mutable std::vector<std::vector<float>> enermyData_;
};

/// Reads a level record. A non-string placement is skipped; a non-string scan ends the scan list
/// there, keeping the scans before it. Every value that is not of its kind ("object" not a list,
/// "object[2]" not a string, a null "end") is noted in `mismatches` under its path.
void ReadRecord(const Json& j, Level& level, FieldMismatches* mismatches, std::string_view path = {});
void from_json(const Json& j, Level& level);

}  // namespace game
