#include "game/data/Level.h"

#include <algorithm>

#include "game/data/JsonFields.h"
#include "game/data/NumberParser.h"

namespace game {
namespace {

constexpr char kPartSeparator = '_';

// Splits at every separator, keeping empty parts ("_" gives two empty parts).
std::vector<std::string_view> SplitParts(std::string_view text) {
  // The parts are views into `text`, so they stay valid only as long as its characters do.
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(kPartSeparator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The authors sometimes typed ',' for the decimal point.
std::string CommaAsPoint(std::string_view part) {
  std::string text(part);
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

}  // namespace

const std::vector<game::Milestone>& Level::Milestone() const {
  if (milestone_.empty()) GenerateMilestones();
  return milestone_;
}

const std::vector<std::vector<float>>& Level::EnermyData() const {
  if (enermyData_.empty()) GenerateEnermyData();
  return enermyData_;
}

void Level::GenerateMilestones() const {
  milestone_.clear();
  for (const std::string& text : object) {
    if (auto placement = ParsePlacement(text)) milestone_.push_back(*placement);
  }
}

void Level::GenerateEnermyData() const {
  enermyData_.clear();
  for (const std::string& text : enermyDataString) {
    std::vector<float> scan = ParseScan(text);
    if (!scan.empty()) enermyData_.push_back(std::move(scan));
  }
}

std::optional<game::Milestone> Level::ParsePlacement(std::string_view text) {
  std::vector<std::string_view> parts = SplitParts(text);
  if (parts.size() < 2) return std::nullopt;
  game::Milestone placement;
  if (!NumberParser::ParseDecimalFloat(parts[0], placement.distance)) return std::nullopt;
  // The comma is replaced first, so it never acts as a thousands separator here: "12,0" reads as
  // 12, while "1,200" becomes "1.200" and fails on its fraction.
  if (!NumberParser::ParseCurrencyInt(CommaAsPoint(parts[1]), placement.id)) return std::nullopt;
  return placement;
}

std::vector<float> Level::ParseScan(std::string_view text) {
  std::vector<float> numbers;
  for (std::string_view part : SplitParts(text)) {
    float value = 0;
    // A dropped part closes the gap: "10_x_4" gives {10, 4}, so the later numbers move down a
    // position.
    if (NumberParser::ParseCurrencyFloat(CommaAsPoint(part), value)) numbers.push_back(value);
  }
  return numbers;
}

namespace {

/// What a non-string element of a list of strings does: it is passed over, or it ends the list.
enum class AtNonString { Skip, Stop };

/// The strings of the list at `key`, noting the list or each element that is not of its kind.
void ReadStrings(const Json& j, const char* key, std::vector<std::string>& out, AtNonString rule,
                 FieldMismatches* mismatches, std::string_view path) {
  auto it = j.find(key);
  if (it == j.end()) return;
  const std::string at = json_fields::Child(path, key);
  if (!it->is_array()) {
    if (mismatches) mismatches->push_back(at);
    return;
  }
  out.clear();
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& element = (*it)[i];
    if (element.is_string()) {
      out.push_back(element.get<std::string>());
      continue;
    }
    if (mismatches) mismatches->push_back(json_fields::Element(at, i));
    if (rule == AtNonString::Stop) return;
  }
}

/// A number field given as null reads as no value at all: in a table that is a fault.
template <class T>
void ReadNumber(const Json& j, const char* key, T& field, FieldMismatches* mismatches, std::string_view path) {
  auto it = j.find(key);
  if (it != j.end() && it->is_null() && mismatches) mismatches->push_back(json_fields::Child(path, key));
  ReadField(j, key, field, mismatches, path);
}

}  // namespace

void ReadRecord(const Json& j, Level& level, FieldMismatches* mismatches, std::string_view path) {
  ReadNumber(j, "level", level.level, mismatches, path);
  ReadNumber(j, "end", level.totalDistance, mismatches, path);
  ReadStrings(j, "object", level.object, AtNonString::Skip, mismatches, path);
  ReadStrings(j, "boss", level.enermyDataString, AtNonString::Stop, mismatches, path);
}

void from_json(const Json& j, Level& level) { ReadRecord(j, level, nullptr); }

}  // namespace game
