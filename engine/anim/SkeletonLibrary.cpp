#include "engine/anim/SkeletonLibrary.h"

#include <map>
#include <string>

#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

struct Entry {
  std::shared_ptr<const SkeletonData> data;
  std::string error;  ///< why there is no data
};

// Keyed by content directory and name, so switching content (tests, --content) never serves a
// skeleton from another directory.
std::map<std::string, Entry, std::less<>>& Cache() {
  static std::map<std::string, Entry, std::less<>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonLibrary::Load(std::string_view name, std::string* error) {
  std::string path = std::string(kFolder) + "/" + std::string(name);
  std::string key = Resources::ContentDirectory().string() + "|" + path;
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it == cache.end()) {
    Entry entry;
    if (std::optional<std::string> text = Resources::LoadText(path + ".json")) {
      entry.data = SkeletonJson::Parse(*text, path + ".json", &entry.error);
    } else {
      entry.error = "missing";
      Log::Errorf("Skeleton not found: {} (no {}.json in the content directory)", name, path);
    }
    it = cache.emplace(std::move(key), std::move(entry)).first;
  }
  if (error && !it->second.data) *error = it->second.error;
  return it->second.data;
}

// Data still held through a shared_ptr elsewhere stays alive; a later Load gives a separate
// object.
void SkeletonLibrary::Clear() { Cache().clear(); }

}  // namespace engine
