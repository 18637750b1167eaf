/*
 * Loads skeleton data by name through a process-wide cache: a hit returns the stored pointer,
 * while a miss reads and parses the file and stores the outcome, null included.
 */
#include "engine/anim/SkeletonLibrary.h"

#include <map>
#include <string>

#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Keyed by content directory and name, so switching content (tests, --content) never serves a
// skeleton from another directory.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonLibrary::Load(std::string_view name) {
  std::string path = std::string(kFolder) + "/" + std::string(name);
  // For "coin" the key is the content directory followed by "|skeletons/coin".
  std::string key = Resources::ContentDirectory().string() + "|" + path;
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  std::shared_ptr<const SkeletonData> data;
  if (std::optional<std::string> text = Resources::LoadText(path + ".json"))
    data = SkeletonJson::Parse(*text, path + ".json");
  else
    Log::Errorf("Skeleton not found: {} (no {}.json in the content directory)", name, path);
  cache.emplace(std::move(key), data);
  return data;
}

// Data still held through a shared_ptr elsewhere stays alive; a later Load gives a separate
// object.
void SkeletonLibrary::Clear() { Cache().clear(); }

}  // namespace engine
