#pragma once
// Resources: the game's files by path relative to the content directory ("tables/LevelData",
// "sprites/IconShop"). Lookups search the content directory first, then the directory of
// assets generated at build time (the synthesised audio clips).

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
  /// Sets the content directory (and optionally the generated one). False with a reason when the
  /// content directory does not exist.
  static bool SetContentDirectory(const std::filesystem::path& content, const std::filesystem::path& generated = {},
                                  std::string* error = nullptr);
  static const std::filesystem::path& ContentDirectory();
  /// The file for `path` (extension optional), or empty when there is none.
  static std::filesystem::path Resolve(std::string_view path);
  /// The text of `path` (extension optional); nullopt when absent or unreadable.
  static std::optional<std::string> LoadText(std::string_view path);
  /// Every file directly in `folder`, from all roots, in name order.
  static std::vector<ResourceFile> List(std::string_view folder);
  static std::vector<TextAsset> LoadAllText(std::string_view folder);
};

}  // namespace engine
