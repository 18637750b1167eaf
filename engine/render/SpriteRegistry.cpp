#include "engine/render/SpriteRegistry.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteImage.h"

namespace engine {

namespace {

constexpr std::string_view kFolder = "sprites/";
constexpr int kCircleSides = 48;
constexpr float kPngPixelsPerUnit = 100;
constexpr float kByte = 255.0f;

std::atomic<std::uint64_t> g_nextSpriteId{1};

struct Cache {
  std::mutex mutex;
  std::map<std::string, SpritePtr, std::less<>> byFile;     // resolved file path -> sprite
  std::map<std::string, SpritePtr, std::less<>> byRequest;  // request path -> sprite, once resolved
  std::uint64_t requestsResolvedIn = 0;                     // the content generation of byRequest
  std::set<std::string, std::less<>> reportedMissing;    // request paths already logged
};
Cache& C() {
  static Cache c;
  return c;
}

bool ParseHex(std::string_view hex, Color& out) {
  if (hex.empty() || hex[0] != '#') return false;
  hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned value[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    unsigned byte = 0;
    for (size_t k = 0; k < 2; ++k) {
      char ch = hex[i * 2 + k];
      int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                  : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                  : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                           : -1;
      if (digit < 0) return false;
      byte = byte * 16 + static_cast<unsigned>(digit);
    }
    value[i] = byte;
  }
  out = {value[0] / kByte, value[1] / kByte, value[2] / kByte, value[3] / kByte};
  return true;
}

Vec2 ReadPoint(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

SpriteShape ReadShape(const nlohmann::json& j) {
  SpriteShape shape;
  std::string colorText = j.value("color", std::string("#ffffff"));
  if (!ParseHex(colorText, shape.color)) throw std::runtime_error("bad colour " + colorText);
  const std::string type = j.value("type", std::string("polygon"));
  if (type == "polygon") {
    for (const auto& p : j.at("points")) shape.points.push_back(ReadPoint(p));
    if (shape.points.size() < 3) throw std::runtime_error("a polygon needs three points");
  } else if (type == "circle") {
    Vec2 c = ReadPoint(j.at("center"));
    float r = j.at("radius").get<float>();
    for (int i = 0; i < kCircleSides; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / kCircleSides;
      shape.points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
  } else if (type == "rect") {
    const auto& r = j.at("rect");
    float x = r.at(0).get<float>(), y = r.at(1).get<float>(), w = r.at(2).get<float>(), h = r.at(3).get<float>();
    shape.points = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  } else {
    throw std::runtime_error("unknown shape type " + type);
  }
  return shape;
}

/// The width and height of a PNG from its header, without decoding it.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
  constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  constexpr size_t kHeaderBytes = 24;  // signature, IHDR length and tag, width, height
  std::ifstream in(file, std::ios::binary);
  unsigned char header[kHeaderBytes] = {};
  if (!in.read(reinterpret_cast<char*>(header), kHeaderBytes)) return false;
  if (!std::equal(std::begin(kSignature), std::end(kSignature), header) || std::memcmp(header + 12, "IHDR", 4) != 0)
    return false;
  auto be32 = [&](size_t at) {
    return static_cast<int>((std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
                            (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]});
  };
  width = be32(16);
  height = be32(20);
  return width > 0 && height > 0;
}

SpritePtr LoadPng(const std::string& name, const std::filesystem::path& file) {
  int width = 0, height = 0;
  if (!ReadPngSize(file, width, height)) {
    Log::Errorf("sprite {}: cannot read {}: not a PNG", name, file.string());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->size = {static_cast<float>(width), static_cast<float>(height)};
  sprite->pixelsPerUnit = kPngPixelsPerUnit;
  sprite->image = std::make_shared<SpriteImage>(name, file);
  sprite->id = g_nextSpriteId++;
  return sprite;
}

}  // namespace

SDL_Surface* SpriteImage::Surface() const {
  std::call_once(decoded_, [this] {
    SDL_Surface* loaded = IMG_Load(file_.string().c_str());
    if (!loaded) {
      Log::Errorf("sprite {}: cannot read {}: {}", name_, file_.string(), IMG_GetError());
      return;
    }
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!surface_) Log::Errorf("sprite {}: cannot convert {}: {}", name_, file_.string(), SDL_GetError());
  });
  return surface_;
}

namespace {

SpritePtr LoadFile(const std::string& name, const std::filesystem::path& file) {
  if (file.extension() == ".png") return LoadPng(name, file);
  auto text = AtomicFile::Read(file);
  if (!text) {
    Log::Errorf("sprite {}: cannot read {}", name, file.string());
    return nullptr;
  }
  return SpriteRegistry::FromJson(name, *text);
}

}  // namespace

SpritePtr SpriteRegistry::FromJson(std::string_view name, std::string_view json) {
  try {
    std::string error;
    const std::optional<nlohmann::json> parsed = JsonReader::Parse(json, &error);
    if (!parsed) throw std::runtime_error(error);
    const nlohmann::json& j = *parsed;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(name);
    sprite->size = ReadPoint(j.at("size"));
    sprite->pixelsPerUnit = j.value("pixelsPerUnit", kPngPixelsPerUnit);
    if (j.contains("pivot")) sprite->pivot = ReadPoint(j.at("pivot"));
    if (sprite->size.x <= 0 || sprite->size.y <= 0 || sprite->pixelsPerUnit <= 0)
      throw std::runtime_error("size and pixelsPerUnit must be positive");
    for (const auto& s : j.value("shapes", nlohmann::json::array())) sprite->shapes.push_back(ReadShape(s));
    sprite->id = g_nextSpriteId++;
    return sprite;
  } catch (const std::exception& e) {
    Log::Errorf("sprite {}: bad vector sprite: {}", name, e.what());
    return nullptr;
  }
}

SpritePtr SpriteRegistry::Get(std::string_view path) {
  const std::string request = std::string(kFolder) + std::string(path);
  {
    std::lock_guard lock(C().mutex);
    if (const std::uint64_t generation = Resources::Generation(); generation != C().requestsResolvedIn) {
      C().byRequest.clear();
      C().reportedMissing.clear();
      C().requestsResolvedIn = generation;
    }
    if (auto it = C().byRequest.find(request); it != C().byRequest.end()) return it->second;
    if (C().reportedMissing.contains(request)) return nullptr;
  }
  std::filesystem::path file = Resources::Resolve(request);
  if (file.empty() || (file.extension() != ".json" && file.extension() != ".png")) {
    std::lock_guard lock(C().mutex);
    if (C().reportedMissing.insert(request).second) Log::Errorf("sprite not found: {}", path);
    return nullptr;
  }
  SpritePtr sprite = Load(file);
  if (sprite) {
    std::lock_guard lock(C().mutex);
    C().byRequest.emplace(request, sprite);
  }
  return sprite;
}

SpritePtr SpriteRegistry::Load(const std::filesystem::path& file) {
  const std::string key = file.string();
  {
    std::lock_guard lock(C().mutex);
    if (auto it = C().byFile.find(key); it != C().byFile.end()) return it->second;
    if (C().reportedMissing.contains(key)) return nullptr;  // unreadable: already logged
  }
  SpritePtr sprite =
      file.extension() == ".json" || file.extension() == ".png" ? LoadFile(file.stem().string(), file) : nullptr;
  std::lock_guard lock(C().mutex);
  if (!sprite) {
    if (C().reportedMissing.insert(key).second && file.extension() != ".json" && file.extension() != ".png")
      Log::Errorf("sprite file of an unknown kind: {}", key);
    return nullptr;
  }
  return C().byFile.emplace(key, sprite).first->second;
}

std::vector<SpritePtr> SpriteRegistry::LoadAll(std::string_view folder) {
  std::vector<SpritePtr> out;
  std::string dir = std::string(kFolder) + std::string(folder);
  for (const ResourceFile& f : Resources::List(dir)) {
    if (f.path.extension() != ".json" && f.path.extension() != ".png") continue;
    std::string sub = std::string(folder).empty() ? f.name : std::string(folder) + "/" + f.name;
    if (SpritePtr s = Get(sub + f.path.extension().string())) out.push_back(std::move(s));
  }
  return out;
}

void SpriteRegistry::Clear() {
  std::lock_guard lock(C().mutex);
  C().byFile.clear();
  C().byRequest.clear();
  C().reportedMissing.clear();
}

}  // namespace engine
