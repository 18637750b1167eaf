/*
 * Turns sprite paths into shared sprites and remembers both the sprites and the failures in one
 * cache behind a mutex. Get resolves a request path to a file and passes it to Load, which answers
 * from the cache or reads the file with the lock released. JSON text goes first to a fast reader
 * and, if that gives up, to a tree reader that can name the fault. A PNG gives only its size at
 * load; its pixels are decoded when SpriteImage::Surface is first called.
 */
#include "engine/render/SpriteRegistry.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonCursor.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteImage.h"

namespace engine {

namespace {

constexpr std::string_view kFolder = "sprites/";
// One side spans 7.5 degrees of the circle.
constexpr int kCircleSides = 48;
constexpr float kPngPixelsPerUnit = 100;
// A vector sprite's bounds: a side no texture could hold, or a scale that makes its world size
// infinite, is a fault of the file.
constexpr float kMaxSide = 16384;
constexpr float kMinPixelsPerUnit = 0.01f;
constexpr float kMaxPixelsPerUnit = 100000;
constexpr float kByte = 255.0f;

// Starts at 1, so a loaded sprite does not share the 0 that a default Sprite carries. It is atomic
// because sprites are built outside the cache's mutex.
std::atomic<std::uint64_t> g_nextSpriteId{1};

// The mutex guards every other field. byRequest and reportedMissing hold for one content
// generation, while byFile and unreadable last until Clear.
struct Cache {
  std::mutex mutex;
  std::map<std::string, SpritePtr, std::less<>> byFile;     // resolved file path -> sprite
  std::map<std::string, SpritePtr, std::less<>> byRequest;  // request path -> sprite, once resolved
  std::uint64_t requestsResolvedIn = 0;                     // the content generation of byRequest
  std::set<std::string, std::less<>> reportedMissing;    // request paths already logged
  std::map<std::string, std::string, std::less<>> unreadable;  // file path -> why it does not load (logged)
  std::string request;  // the request path being looked up: kept, so a look-up that hits allocates nothing
};
Cache& C() {
  static Cache c;
  return c;
}

bool ParseHex(std::string_view hex, Color& out) {
  if (hex.empty() || hex[0] != '#') return false;
  hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return false;
  // Six digits fill three entries and leave alpha at 255: "#80ff00" gives 128, 255, 0, 255, so a
  // green of 1 and an opaque colour. `out` is written only once all digits have been read.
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

/// A fault of a vector sprite's description, thrown and caught only inside this file.
struct SpriteFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A finite number that fits a float.
bool FloatAt(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  double v = j.get<double>();
  // Written as a negated <= so that NaN, which fails every comparison, is refused along with
  // infinity and values beyond a float.
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(v);
  return true;
}

/// `count` numbers in the list `value`, or a fault saying what `key` must hold.
std::vector<float> NumbersOf(const nlohmann::json* value, const std::string& key, size_t count, const char* what) {
  std::vector<float> out(count);
  // A null `value` stands for a missing key and ends in the same fault as a wrong type or length.
  // The loop stops at the first element that is not a usable number.
  bool ok = value && value->is_array() && value->size() == count;
  for (size_t i = 0; ok && i < count; ++i) ok = FloatAt((*value)[i], out[i]);
  if (!ok) throw SpriteFault(key + ": expected " + what);
  return out;
}

std::vector<float> Numbers(const nlohmann::json& j, const std::string& key, size_t count, const char* what) {
  auto it = j.find(key);
  return NumbersOf(it == j.end() ? nullptr : &*it, key, count, what);
}

Vec2 ReadPoint(const nlohmann::json& j, const std::string& key) {
  std::vector<float> p = Numbers(j, key, 2, "[x, y] of numbers");
  return {p[0], p[1]};
}

/// A circle as the polygon a sprite draws.
void AddCirclePoints(Vec2 c, float r, std::vector<Vec2>& points) {
  points.reserve(points.size() + kCircleSides);
  // The first point is not repeated at the end. With centre (50, 50) and radius 10, i = 0 gives
  // (60, 50) and i = 12, a quarter turn, gives about (50, 60), which is below the centre as y runs
  // down.
  for (int i = 0; i < kCircleSides; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / kCircleSides;
    points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
}

/// [x, y, width, height] as its four corners.
std::vector<Vec2> RectPoints(const float* r) {
  // For example [10, 20, 30, 40] becomes (10, 20), (40, 20), (40, 60), (10, 60).
  return {{r[0], r[1]}, {r[0] + r[2], r[1]}, {r[0] + r[2], r[1] + r[3]}, {r[0], r[1] + r[3]}};
}

SpriteShape ReadShape(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) throw SpriteFault(where + ": expected an object");
  // A missing key takes the fallback, but a key with a value that is not a string is a fault. The
  // fallbacks must match the starting values in ReadPlainShape, or the two readers would disagree.
  auto text = [&](const char* key, const char* fallback) {
    auto it = j.find(key);
    if (it == j.end()) return std::string(fallback);
    if (!it->is_string()) throw SpriteFault(where + "." + key + ": expected a string");
    return it->get<std::string>();
  };
  SpriteShape shape;
  std::string colorText = text("color", "#ffffff");
  if (!ParseHex(colorText, shape.color))
    throw SpriteFault(where + ".color: \"" + colorText + "\" is not #rrggbb or #rrggbbaa");
  const std::string type = text("type", "polygon");
  // Faults thrown in here name only the key. The handler below puts the shape in front, so the log
  // reads "shapes[2].radius: expected a positive number".
  try {
    if (type == "polygon") {
      auto points = j.find("points");
      if (points == j.end() || !points->is_array()) throw SpriteFault("points: expected a list of [x, y]");
      for (size_t i = 0; i < points->size(); ++i) {
        std::vector<float> p = NumbersOf(&(*points)[i], "points[" + std::to_string(i) + "]", 2, "[x, y] of numbers");
        shape.points.push_back({p[0], p[1]});
      }
      if (shape.points.size() < 3) throw SpriteFault("points: a polygon needs three points");
    } else if (type == "circle") {
      Vec2 c = ReadPoint(j, "center");
      float r = 0;
      if (!j.contains("radius") || !FloatAt(j["radius"], r) || r <= 0)
        throw SpriteFault("radius: expected a positive number");
      AddCirclePoints(c, r, shape.points);
    } else if (type == "rect") {
      std::vector<float> r = Numbers(j, "rect", 4, "[x, y, width, height] of numbers");
      shape.points = RectPoints(r.data());
    } else {
      throw SpriteFault("type: \"" + type + "\" is not polygon, circle or rect");
    }
  } catch (const SpriteFault& e) {
    throw SpriteFault(where + "." + e.what());
  }
  return shape;
}

// --- the plain reader: the sprites the content tools write, read without building a tree -------
// It accepts exactly what the tree reader accepts, and reads the same values; on anything it does
// not vouch for it gives up, and the tree reader reads the text (and names any fault).

/// One number as FloatAt takes it: finite and within a float's range.
bool PlainFloat(JsonCursor& c, float& out) {
  JsonCursor::Number n;
  if (!c.ReadNumber(n)) return false;
  const double v = n.AsDouble();
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return c.Refuse();
  out = static_cast<float>(v);
  return true;
}

/// A list of exactly `count` such numbers.
bool PlainFloats(JsonCursor& c, float* out, size_t count) {
  if (!c.BeginArray()) return false;
  for (size_t i = 0; i < count; ++i)
    if (!c.NextElement() || !PlainFloat(c, out[i])) return c.Refuse();
  // One more element means the list is too long. NextElement also returns false on broken text,
  // hence the check of ok() afterwards.
  if (c.NextElement()) return c.Refuse();
  return c.ok();
}

/// Each key once: a repeated key (the tree keeps the last) is the tree reader's.
bool FirstTime(JsonCursor& c, unsigned& seen, unsigned key) {
  if (seen & key) return c.Refuse();
  seen |= key;
  return true;
}

bool ReadPlainShape(JsonCursor& c, SpriteShape& shape) {
  // One bit per key, so `seen` can tell a repeated key from a first one, and a missing key from
  // one whose value is 0.
  enum : unsigned { kType = 1, kColor = 2, kPoints = 4, kCenter = 8, kRadius = 16, kRect = 32 };
  if (!c.BeginObject()) return false;
  unsigned seen = 0;
  std::string type = "polygon", color = "#ffffff";
  std::vector<Vec2> points;
  float center[2] = {}, radius = 0, rect[4] = {};
  std::string_view key, text;
  while (c.NextMember(key)) {
    bool read = false;
    if (key == "type") {
      // The comma expression copies the text and yields true, so the assignment runs only when
      // both reads before it succeeded.
      read = FirstTime(c, seen, kType) && c.String(text) && (type = text, true);
    } else if (key == "color") {
      read = FirstTime(c, seen, kColor) && c.String(text) && (color = text, true);
    } else if (key == "points") {
      read = FirstTime(c, seen, kPoints) && c.BeginArray();
      while (read && c.NextElement()) {
        float p[2] = {};
        read = PlainFloats(c, p, 2);
        points.push_back({p[0], p[1]});
      }
      // The loop also ends when the cursor fails, so a list cut short is told from a finished one
      // here.
      read = read && c.ok();
    } else if (key == "center") {
      read = FirstTime(c, seen, kCenter) && PlainFloats(c, center, 2);
    } else if (key == "radius") {
      read = FirstTime(c, seen, kRadius) && PlainFloat(c, radius);
    } else if (key == "rect") {
      read = FirstTime(c, seen, kRect) && PlainFloats(c, rect, 4);
    }
    // An unknown key also ends here, as `read` is still false. The tree reader ignores such keys,
    // so the sprite still loads, only by the slower way.
    if (!read) return c.Refuse();
  }
  if (!c.ok() || !ParseHex(color, shape.color)) return c.Refuse();
  // Keys that belong to another type, such as a "center" on a polygon, are read and then ignored,
  // as in the tree reader.
  if (type == "polygon" && (seen & kPoints) && points.size() >= 3) {
    shape.points = std::move(points);
  } else if (type == "circle" && (seen & kCenter) && (seen & kRadius) && radius > 0) {
    AddCirclePoints({center[0], center[1]}, radius, shape.points);
  } else if (type == "rect" && (seen & kRect)) {
    shape.points = RectPoints(rect);
  } else {
    return c.Refuse();
  }
  return true;
}

/// The sprite in `json` when it is plain and sound; false leaves it to the tree reader.
bool ReadPlainSprite(std::string_view json, Sprite& sprite) {
  enum : unsigned { kSize = 1, kPixelsPerUnit = 2, kPivot = 4, kShapes = 8 };
  JsonCursor c(json);
  if (!c.BeginObject()) return false;
  unsigned seen = 0;
  std::string_view key;
  float pair[2];
  while (c.NextMember(key)) {
    bool read = false;
    if (key == "size") {
      // The size goes through `pair`, so the sprite's field is set only from two good numbers.
      read = FirstTime(c, seen, kSize) && PlainFloats(c, pair, 2) && (sprite.size = {pair[0], pair[1]}, true);
    } else if (key == "pixelsPerUnit") {
      read = FirstTime(c, seen, kPixelsPerUnit) && PlainFloat(c, sprite.pixelsPerUnit);
    } else if (key == "pivot") {
      read = FirstTime(c, seen, kPivot) && PlainFloats(c, pair, 2) && (sprite.pivot = {pair[0], pair[1]}, true);
    } else if (key == "shapes") {
      read = FirstTime(c, seen, kShapes) && c.BeginArray();
      while (read && c.NextElement()) read = ReadPlainShape(c, sprite.shapes.emplace_back());
      read = read && c.ok();
    }
    if (!read) return false;
  }
  // These limits repeat those in FromJson and must change together with them. Only "size" is
  // required: without the other keys the sprite keeps 100 pixels per unit, a centred pivot and no
  // shapes.
  return c.ok() && c.End() && (seen & kSize) && sprite.size.x > 0 && sprite.size.y > 0 && sprite.size.x <= kMaxSide &&
         sprite.size.y <= kMaxSide && sprite.pixelsPerUnit >= kMinPixelsPerUnit &&
         sprite.pixelsPerUnit <= kMaxPixelsPerUnit;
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
    // PNG stores these numbers with the highest byte first: 0, 0, 1, 44 is 256 + 44 = 300. A value
    // with the top bit set turns negative as an int and fails the check for sizes above 0.
    return static_cast<int>((std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
                            (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]});
  };
  width = be32(16);
  height = be32(20);
  return width > 0 && height > 0;
}

SpritePtr LoadPng(const std::string& name, const std::filesystem::path& file, std::string& error) {
  int width = 0, height = 0;
  if (!ReadPngSize(file, width, height)) {
    error = "not a PNG";
    Log::Errorf("sprite {}: cannot read {}: {}", name, file.string(), error);
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->size = {static_cast<float>(width), static_cast<float>(height)};
  sprite->pixelsPerUnit = kPngPixelsPerUnit;
  // Holds the path, not the pixels, so damage after the header goes unnoticed here and shows up
  // when Surface decodes the file.
  sprite->image = std::make_shared<SpriteImage>(name, file);
  sprite->id = g_nextSpriteId++;
  return sprite;
}

}  // namespace

SDL_Surface* SpriteImage::Surface() const {
  // Threads that call at the same time wait for one decode. A failure returns normally, which
  // counts as done, so the file is not tried again and later calls get nullptr. The surface stays
  // owned by the SpriteImage, so callers must not free it.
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

SpritePtr LoadFile(const std::string& name, const std::filesystem::path& file, std::string& error) {
  // The comparison is case-sensitive, so ".PNG" is refused as an unknown kind. Each failing path
  // sets `error`, which Load keeps as the reason.
  if (file.extension() == ".png") return LoadPng(name, file, error);
  if (file.extension() != ".json") {
    error = "not a sprite file (.json or .png)";
    Log::Errorf("sprite file of an unknown kind: {}", file.string());
    return nullptr;
  }
  auto text = AtomicFile::Read(file);
  if (!text) {
    error = "cannot be read";
    Log::Errorf("sprite {}: cannot read {}", name, file.string());
    return nullptr;
  }
  return SpriteRegistry::FromJson(name, *text, &error);
}

}  // namespace

// Nothing is cached here: two calls with the same text give two sprites with different ids.
// `error` may be null and is written only on failure.
SpritePtr SpriteRegistry::FromJson(std::string_view name, std::string_view json, std::string* error) {
  // A refused attempt may have filled part of this sprite, so the tree reader below starts from a
  // fresh one.
  if (auto plain = std::make_shared<Sprite>(); ReadPlainSprite(json, *plain)) {
    plain->name = std::string(name);
    plain->id = g_nextSpriteId++;
    return plain;
  }
  try {
    std::string why;
    const std::optional<nlohmann::json> parsed = JsonReader::Parse(json, &why);
    if (!parsed) throw SpriteFault(why);
    const nlohmann::json& j = *parsed;
    if (!j.is_object()) throw SpriteFault("the sprite is not a JSON object");
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(name);
    sprite->size = ReadPoint(j, "size");
    if (!(sprite->size.x > 0 && sprite->size.y > 0 && sprite->size.x <= kMaxSide && sprite->size.y <= kMaxSide))
      throw SpriteFault(fmt::format("size: expected a width and height above 0 and up to {}", kMaxSide));
    if (auto ppu = j.find("pixelsPerUnit"); ppu != j.end())
      if (!FloatAt(*ppu, sprite->pixelsPerUnit) || !(sprite->pixelsPerUnit >= kMinPixelsPerUnit) ||
          !(sprite->pixelsPerUnit <= kMaxPixelsPerUnit))
        throw SpriteFault(fmt::format("pixelsPerUnit: expected a number from {} to {}", kMinPixelsPerUnit, kMaxPixelsPerUnit));
    if (j.contains("pivot")) sprite->pivot = ReadPoint(j, "pivot");
    if (auto shapes = j.find("shapes"); shapes != j.end()) {
      if (!shapes->is_array()) throw SpriteFault("shapes: expected a list");
      for (size_t i = 0; i < shapes->size(); ++i)
        sprite->shapes.push_back(ReadShape((*shapes)[i], "shapes[" + std::to_string(i) + "]"));
    }
    // The id is taken last, after everything that can throw, so a faulty sprite uses none up.
    sprite->id = g_nextSpriteId++;
    return sprite;
  } catch (const std::exception& e) {
    // Catching std::exception also covers errors raised by the JSON library, so a bad file ends in
    // a log line and a null sprite.
    Log::Errorf("sprite {}: bad vector sprite: {}", name, e.what());
    if (error) *error = e.what();
    return nullptr;
  }
}

SpritePtr SpriteRegistry::Get(std::string_view path) {
  std::string request;
  {
    std::lock_guard lock(C().mutex);
    // In a new content generation a path may resolve to another file, or a missing one may exist,
    // so answers by request are dropped. Sprites by file stay, and a request that resolves to the
    // same file gets the same sprite again.
    if (const std::uint64_t generation = Resources::Generation(); generation != C().requestsResolvedIn) {
      C().byRequest.clear();
      C().reportedMissing.clear();
      C().requestsResolvedIn = generation;
    }
    C().request.assign(kFolder).append(path);
    if (auto it = C().byRequest.find(C().request); it != C().byRequest.end()) return it->second;
    if (C().reportedMissing.contains(C().request)) return nullptr;
    // Copied while the lock is held, because another thread may overwrite the shared string as
    // soon as it is released.
    request = C().request;
  }
  std::filesystem::path file = Resources::Resolve(request);
  if (file.empty() || (file.extension() != ".json" && file.extension() != ".png")) {
    std::lock_guard lock(C().mutex);
    // insert reports true only for a new entry, so threads that miss the same path together log it
    // once.
    if (C().reportedMissing.insert(request).second) Log::Errorf("sprite not found: {}", path);
    return nullptr;
  }
  // Called without the lock, since Load takes the same non-recursive mutex. A file that fails to
  // load is not put in reportedMissing; the next Get resolves it again and Load answers from
  // `unreadable`.
  SpritePtr sprite = Load(file);
  if (sprite) {
    std::lock_guard lock(C().mutex);
    C().byRequest.emplace(request, sprite);
  }
  return sprite;
}

SpritePtr SpriteRegistry::Load(const std::filesystem::path& file, std::string* error) {
  // The path is used as spelled, so two spellings of one file would be two entries with separate
  // sprites.
  const std::string key = file.string();
  {
    std::lock_guard lock(C().mutex);
    if (auto it = C().byFile.find(key); it != C().byFile.end()) return it->second;
    // A file that failed is not read again until Clear, even if it has changed since.
    if (auto it = C().unreadable.find(key); it != C().unreadable.end()) {
      if (error) *error = it->second;
      return nullptr;
    }
  }
  std::string why;
  // Reading happens outside the lock, so a slow file does not hold up other look-ups. The price is
  // that two threads may read the same file at once.
  SpritePtr sprite = LoadFile(file.stem().string(), file, why);
  std::lock_guard lock(C().mutex);
  if (!sprite) {
    if (error) *error = why;
    C().unreadable.emplace(key, std::move(why));
    return nullptr;
  }
  // emplace keeps the entry already there, so when two threads loaded the same file both return
  // the first sprite stored, with one id, and the later copy is dropped.
  return C().byFile.emplace(key, sprite).first->second;
}

std::vector<SpritePtr> SpriteRegistry::LoadAll(std::string_view folder) {
  std::vector<SpritePtr> out;
  std::string dir = std::string(kFolder) + std::string(folder);
  for (const ResourceFile& f : Resources::List(dir)) {
    if (f.path.extension() != ".json" && f.path.extension() != ".png") continue;
    // With folder "icons", name "cat_1" and a .json file, Get is asked for "icons/cat_1.json" and
    // adds "sprites/" in front itself.
    std::string sub = std::string(folder).empty() ? f.name : std::string(folder) + "/" + f.name;
    // Going through Get shares the sprites with single look-ups. A file that does not load is left
    // out, so the result can be shorter than the listing.
    if (SpritePtr s = Get(sub + f.path.extension().string())) out.push_back(std::move(s));
  }
  return out;
}

void SpriteRegistry::Clear() {
  // Sprites still held elsewhere stay alive through their shared pointers. Loading such a file
  // again makes a new sprite with a new id.
  std::lock_guard lock(C().mutex);
  C().byFile.clear();
  C().byRequest.clear();
  C().reportedMissing.clear();
  C().unreadable.clear();
}

}  // namespace engine
