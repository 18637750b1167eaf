/*
 * Turns the inventory JSON into an AdInventory. Load reads the resource and hands its text to
 * Parse, which lays the fields it finds over the struct's defaults and rejects a document without
 * ads. Load turns a missing file or a rejected one into a logged, empty inventory, so its caller
 * gets no error to handle.
 */
#include "sdk/ads/AdInventory.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace sdk {
namespace {

using Json = nlohmann::json;

// Leaves `out` as it was when the key is missing or its value is of the wrong kind, which is how
// the defaults survive. Numbers are converted to T: a seed of 7.9 becomes 7.
template <class T>
void Read(const Json& object, const char* key, T& out) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) out = it->get<std::string>();
  } else {
    if (it->is_number()) out = it->get<T>();
  }
}

}  // namespace

std::optional<AdInventory> AdInventory::Parse(std::string_view text, std::string* error) {
  std::optional<Json> parsed = engine::JsonReader::Parse<Json>(text);
  if (!parsed || !parsed->is_object()) {
    if (error) *error = "the inventory is not a JSON object";
    return std::nullopt;
  }
  const Json& doc = *parsed;
  AdInventory inventory;
  Read(doc, "startSeconds", inventory.startSeconds);
  Read(doc, "latencySeconds", inventory.latencySeconds);
  Read(doc, "fillRate", inventory.fillRate);
  Read(doc, "seed", inventory.seed);
  Read(doc, "countdownSeconds", inventory.countdownSeconds);
  Read(doc, "rewardedCountdownSeconds", inventory.rewardedCountdownSeconds);
  Read(doc, "bannerRefreshSeconds", inventory.bannerRefreshSeconds);
  inventory.fillRate = std::clamp(inventory.fillRate, 0.0f, 1.0f);
  // Entries that are not objects are skipped, but an empty object still counts as an ad, with
  // default fields.
  if (auto ads = doc.find("ads"); ads != doc.end() && ads->is_array())
    for (const Json& entry : *ads) {
      if (!entry.is_object()) continue;
      HouseAd ad;
      Read(entry, "sprite", ad.sprite);
      Read(entry, "headline", ad.headline);
      Read(entry, "network", ad.network);
      Read(entry, "revenue", ad.revenue);
      Read(entry, "advertiser", ad.advertiser);
      Read(entry, "body", ad.body);
      Read(entry, "cta", ad.cta);
      Read(entry, "rating", ad.rating);
      Read(entry, "icon", ad.icon);
      Read(entry, "link", ad.link);
      inventory.ads.push_back(std::move(ad));
    }
  if (inventory.ads.empty()) {
    if (error) *error = "the inventory holds no ad";
    return std::nullopt;
  }
  return inventory;
}

AdInventory AdInventory::Load(std::string_view resource) {
  std::optional<std::string> text = engine::Resources::LoadText(resource);
  // This reason stands when there is no text to parse; a failing Parse overwrites it.
  std::string error = "the file is missing";
  std::optional<AdInventory> parsed = text ? Parse(*text, &error) : std::nullopt;
  if (parsed) return std::move(*parsed);
  engine::Log::Errorf("Ads: cannot read {}.json: {}", resource, error);
  AdInventory empty;
  // The struct's default rate is 1, hence the explicit 0.
  empty.fillRate = 0;
  return empty;
}

}  // namespace sdk
