#pragma once
// Resources: the game's files by path relative to the content directory ("tables/LevelData",
// "sprites/IconShop"). Lookups search the content directory first, then the directory of
// assets generated at build time (the synthesised audio clips). Only files of the resource kinds
// (.json, .png, .wav, and the .ttf and .woff2 fonts) are resources: a stray "LevelData.bak" or "coin.json~" is never taken for
// one.
//
// Each folder is listed once, the first time a look-up needs it, and its files are kept in an
// index: later look-ups and listings of that folder never touch the disk. Content does not change
// while the game runs; setting the content directory again starts a fresh index.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ResourceFile {
  std::string name;            ///< file name without extension
  std::filesystem::path path;  ///< where it is on disk
};

struct TextAsset {
  std::string name;
  std::string text;
};

class Resources {
 public:
  /// Sets the content directory (and optionally the generated one) and forgets the folders
  /// indexed so far. False with a reason when the content directory does not exist.
  static bool SetContentDirectory(const std::filesystem::path& content, const std::filesystem::path& generated = {},
                                  std::string* error = nullptr);
  static const std::filesystem::path& ContentDirectory();
  /// Counts the times the content directory was set: a cache keyed by request path drops what it
  /// holds when this changes, since the same request may now name another file.
  static std::uint64_t Generation();
  /// The file for `path` (extension optional: then the first resource of that name, in name
  /// order), or empty when there is none.
  static std::filesystem::path Resolve(std::string_view path);
  /// True for a relative path without "..": a name that stays inside the content folders.
  /// Every lookup refuses other names (an absolute path or one climbing out finds nothing).
  static bool IsInsideContent(std::string_view path);
  /// The text of the JSON resource `path` ("tables/LevelData" is exactly tables/LevelData.json);
  /// nullopt when absent or unreadable.
  static std::optional<std::string> LoadText(std::string_view path);
  /// Every resource directly in `folder`, from all roots, in name order.
  static std::vector<ResourceFile> List(std::string_view folder);
  /// The JSON resources of `folder`, in name order.
  static std::vector<TextAsset> LoadAllText(std::string_view folder);
};

}  // namespace engine
