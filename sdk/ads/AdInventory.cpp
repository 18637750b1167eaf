/*
 * Parse turns JSON text into an inventory, with FieldReader checking each field and adding what is
 * wrong to one shared list. It keeps going after a fault so that a single error names them all,
 * and one fault is enough to refuse the whole inventory. Load reads the text from the resources
 * and replaces a refused or missing inventory with an empty one that has a fill rate of zero.
 */
#include "sdk/ads/AdInventory.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cstdint>
#include <vector>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace sdk {
namespace {

using Json = nlohmann::json;

/// Reads one field of the inventory, noting a value of the wrong kind or outside its range.
class FieldReader {
 public:
  // Keeps references to the object and the fault list, so both must outlive the reader; the prefix
  // is its own copy.
  FieldReader(const Json& object, std::string prefix, std::vector<std::string>& faults)
      : object_(object), prefix_(std::move(prefix)), faults_(faults) {}

  // Goes through the double form starting from the present value, so an absent or faulty field
  // leaves `out` as it was.
  void Number(const char* key, float& out, double low, double high) {
    double value = out;
    Number(key, value, low, high);
    out = static_cast<float>(value);
  }
  void Number(const char* key, double& out, double low, double high) {
    auto it = object_.find(key);
    if (it == object_.end()) return;
    if (!it->is_number()) return Fault(key, "expected a number");
    double v = it->get<double>();
    // Written as a negated "inside" test so that a NaN, which fails every comparison, is refused
    // as well.
    if (!(v >= low && v <= high)) return Fault(key, fmt::format("{} is outside {} to {}", v, low, high));
    out = v;
  }
  void Integer(const char* key, std::uint32_t& out) {
    auto it = object_.find(key);
    if (it == object_.end()) return;
    // The value is compared at 64 bits before it is narrowed: 4294967296 is a fault instead of
    // wrapping to 0. Negative numbers and fractions, even 3.0, are refused by the kind test.
    if (!it->is_number_unsigned() || it->get<std::uint64_t>() > UINT32_MAX)
      return Fault(key, fmt::format("expected a whole number from 0 to {}", UINT32_MAX));
    out = static_cast<std::uint32_t>(it->get<std::uint64_t>());
  }
  void Text(const char* key, std::string& out, bool required = false) {
    auto it = object_.find(key);
    if (it == object_.end()) {
      if (required) Fault(key, "missing");
      return;
    }
    if (!it->is_string()) return Fault(key, "expected a string");
    out = it->get<std::string>();
    if (required && out.empty()) Fault(key, "empty");
  }

 private:
  void Fault(const char* key, const std::string& why) { faults_.push_back(fmt::format("{}{}: {}", prefix_, key, why)); }

  const Json& object_;
  std::string prefix_;
  std::vector<std::string>& faults_;
};

}  // namespace

std::optional<AdInventory> AdInventory::Parse(std::string_view text, std::string* error) {
  std::string why;
  std::optional<Json> parsed = engine::JsonReader::Parse<Json>(text, &why);
  if (!parsed || !parsed->is_object()) {
    if (error) *error = parsed ? "the inventory is not a JSON object" : "the inventory is " + why;
    return std::nullopt;
  }
  const Json& doc = *parsed;
  // Starts from the type's own defaults, which stand for every optional field the text leaves out.
  AdInventory inventory;
  std::vector<std::string> faults;
  FieldReader top(doc, "", faults);
  top.Number("startSeconds", inventory.startSeconds, 0, kMaxSeconds);
  top.Number("latencySeconds", inventory.latencySeconds, 0, kMaxSeconds);
  top.Number("fillRate", inventory.fillRate, 0, 1);
  top.Integer("seed", inventory.seed);
  top.Number("countdownSeconds", inventory.countdownSeconds, 0, kMaxSeconds);
  top.Number("rewardedCountdownSeconds", inventory.rewardedCountdownSeconds, 0, kMaxSeconds);
  top.Number("bannerRefreshSeconds", inventory.bannerRefreshSeconds, kMinBannerRefreshSeconds, kMaxSeconds);
  auto ads = doc.find("ads");
  if (ads == doc.end() || !ads->is_array()) {
    faults.emplace_back("ads: expected a list of ads");
  } else {
    for (size_t i = 0; i < ads->size(); ++i) {
      const Json& entry = (*ads)[i];
      std::string prefix = fmt::format("ads[{}].", i);
      if (!entry.is_object()) {
        // Drops the prefix's closing dot, as the fault concerns the entry itself: "ads[2]."
        // becomes "ads[2]: expected an object".
        faults.push_back(prefix.substr(0, prefix.size() - 1) + ": expected an object");
        continue;
      }
      HouseAd ad;
      FieldReader field(entry, prefix, faults);
      field.Text("sprite", ad.sprite, /*required=*/true);
      field.Text("headline", ad.headline);
      field.Text("network", ad.network);
      field.Number("revenue", ad.revenue, 0, kMaxRevenue);
      field.Text("advertiser", ad.advertiser);
      field.Text("body", ad.body);
      field.Text("cta", ad.cta);
      field.Number("rating", ad.rating, 0, kMaxRating);
      field.Text("icon", ad.icon);
      field.Text("link", ad.link);
      // An ad with faults is added too; that does no harm, since the fault list then rejects the
      // inventory below.
      inventory.ads.push_back(std::move(ad));
    }
    if (ads->empty()) faults.emplace_back("ads: the inventory holds no ad");
  }
  if (!faults.empty()) {
    if (error) {
      error->clear();
      for (const std::string& fault : faults) *error += (error->empty() ? "" : "; ") + fault;
    }
    return std::nullopt;
  }
  return inventory;
}

AdInventory AdInventory::Load(std::string_view resource) {
  std::optional<std::string> text = engine::Resources::LoadText(resource);
  // This wording lasts only when there is no text to parse; a failed Parse overwrites it with its
  // own reason.
  std::string error = "the file is missing";
  std::optional<AdInventory> parsed = text ? Parse(*text, &error) : std::nullopt;
  if (parsed) return std::move(*parsed);
  engine::Log::Errorf("Ads: cannot read {}.json: {}", resource, error);
  AdInventory empty;
  empty.fillRate = 0;
  return empty;
}

}  // namespace sdk
