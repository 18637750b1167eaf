/*
 * Reads skeleton JSON text into a SkeletonData, turning names into indices and checking values as
 * it goes. Reader takes bones, slots, skins and animations in that order, because later sections
 * look up names stored by earlier ones. Helpers report a bad value by throwing through Fail; Parse
 * catches it, logs it and returns null, so a caller gets either fully read data or nothing. Absent
 * optional fields take a fallback, and keys the reader does not ask for are ignored.
 */
#include "engine/anim/SkeletonJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

/// A fault in otherwise well-formed JSON. Thrown and caught only inside this file.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being [[noreturn]] lets a function such as ParseCurve end in this call without returning a
// value.
[[noreturn]] void Fail(const std::string& what) { throw FormatError(what); }

/// A number that fits a float: beyond it the narrowing would be undefined.
float FloatOf(const json& value, const std::string& what) {
  if (!value.is_number()) Fail(what + " must be a number");
  double v = value.get<double>();
  // The comparison is negated so that a NaN, which compares false with everything, is refused too.
  // A value such as 1e39 is a fine double but exceeds the largest float, about 3.4e38, and fails
  // here.
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) Fail(what + " is out of range");
  return static_cast<float>(v);
}

// Only an absent key gives the fallback. A key present as null fails as a non-number, whereas Text
// treats null as absent.
float Number(const json& object, const char* key, float fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  return FloatOf(*it, std::string("\"") + key + "\"");
}

std::string Text(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (!it->is_string()) Fail(std::string("\"") + key + "\" must be a string");
  return it->get<std::string>();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// "rrggbb" or "rrggbbaa".
Color ParseColor(const std::string& text) {
  if (text.size() != 6 && text.size() != 8) Fail("colour \"" + text + "\" must be rrggbb or rrggbbaa");
  // Alpha starts at 1, so the six-digit form, which fills only three channels, is opaque.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) Fail("colour \"" + text + "\" is not hexadecimal");
    // Two digits make one channel: "80" is 8 × 16 + 0 = 128, and 128 / 255 is about 0.502.
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

// An absent, null or empty field gives the default Color instead of an error.
Color ColorField(const json& object, const char* key) {
  std::string text = Text(object, key);
  return text.empty() ? Color{} : ParseColor(text);
}

// Returns a reference into `object`, or to a static empty array when the key is absent, so callers
// can loop without a check. The result must not outlive the document it came from.
const json& ArrayField(const json& object, const char* key) {
  static const json kEmpty = json::array();
  auto it = object.find(key);
  if (it == object.end()) return kEmpty;
  if (!it->is_array()) Fail(std::string("\"") + key + "\" must be an array");
  return *it;
}

const json& ObjectField(const json& object, const char* key) {
  static const json kEmpty = json::object();
  auto it = object.find(key);
  if (it == object.end()) return kEmpty;
  if (!it->is_object()) Fail(std::string("\"") + key + "\" must be an object");
  return *it;
}

Curve ParseCurve(const json& key) {
  std::string curve = Text(key, "curve");
  if (curve.empty() || curve == "linear") return Curve::Linear;
  if (curve == "stepped") return Curve::Stepped;
  Fail("curve \"" + curve + "\" must be linear or stepped");
}

// Files may list keys in any order. The sort is stable, so keys sharing a time keep their file
// order: times 1, 0, 1 become 0 followed by the two 1s as written.
template <class Key>
void SortByTime(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Fills the SkeletonData it is given, which must outlive it. A throw midway leaves that data
// partly filled, so the caller has to discard it, as Parse does.
class Reader {
 public:
  explicit Reader(SkeletonData& data) : data_(data) {}

  void Read(const json& root) {
    if (!root.is_object()) Fail("the document must be an object");
    for (const json& bone : ArrayField(root, "bones")) ReadBone(bone);
    for (const json& slot : ArrayField(root, "slots")) ReadSlot(slot);
    for (const json& skin : ArrayField(root, "skins")) ReadSkin(skin);
    // nlohmann's json keeps object members sorted by key, so animations are stored in name order,
    // not file order.
    for (const auto& [name, animation] : ObjectField(root, "animations").items()) ReadAnimation(name, animation);
  }

 private:
  int BoneIndex(const std::string& name, const std::string& context) {
    int i = data_.FindBone(name);
    if (i < 0) Fail(context + ": unknown bone \"" + name + "\"");
    return i;
  }

  int SlotIndex(const std::string& name, const std::string& context) {
    int i = data_.FindSlot(name);
    if (i < 0) Fail(context + ": unknown slot \"" + name + "\"");
    return i;
  }

  void ReadBone(const json& j) {
    BoneData bone;
    bone.name = Text(j, "name");
    // An entry that is not an object ends up here as well: find on such a value finds nothing, so
    // its name reads as empty.
    if (bone.name.empty()) Fail("a bone has no name");
    if (data_.FindBone(bone.name) >= 0) Fail("bone \"" + bone.name + "\" appears twice");
    std::string parent = Text(j, "parent");
    // Parents come first, so world transforms can be computed in list order.
    if (!parent.empty()) bone.parent = BoneIndex(parent, "bone \"" + bone.name + "\" (parents must come first)");
    bone.position = {Number(j, "x", 0), Number(j, "y", 0)};
    bone.rotation = Number(j, "rotation", 0);
    bone.scale = {Number(j, "scaleX", 1), Number(j, "scaleY", 1)};
    // Added only after its parent was looked up, so a bone naming itself or a later bone as parent
    // is refused. That rules out cycles and keeps each parent index below the child's own.
    data_.bones.push_back(std::move(bone));
  }

  void ReadSlot(const json& j) {
    SlotData slot;
    slot.name = Text(j, "name");
    if (slot.name.empty()) Fail("a slot has no name");
    if (data_.FindSlot(slot.name) >= 0) Fail("slot \"" + slot.name + "\" appears twice");
    // The bone is required: a missing one reads as an empty name, which no stored bone can have,
    // so the lookup fails.
    slot.bone = BoneIndex(Text(j, "bone"), "slot \"" + slot.name + "\"");
    slot.color = ColorField(j, "color");
    // Stored unchecked, because the skins that define attachments have not been read yet.
    slot.attachment = Text(j, "attachment");
    data_.slots.push_back(std::move(slot));
  }

  AttachmentData ReadAttachment(const json& j, const std::string& context) {
    if (!j.is_object()) Fail(context + " must be an object");
    AttachmentData a;
    a.color = ColorField(j, "color");
    std::string type = Text(j, "type");
    if (type == "circle") {
      a.kind = AttachmentKind::Circle;
      a.center = {Number(j, "x", 0), Number(j, "y", 0)};
      a.radius = Number(j, "radius", 0);
      // A missing radius reads as 0 and is refused here too.
      if (a.radius <= 0) Fail(context + ": a circle needs a positive radius");
      return a;
    }
    // No type at all means polygon.
    if (!type.empty() && type != "polygon") Fail(context + ": type \"" + type + "\" must be polygon or circle");
    const json& points = ArrayField(j, "points");
    // Coordinates are one flat list of x, y, x, y: 8 numbers make 4 corners, while 4 are too few
    // and 7 leave an x without its y. Missing points count as 0 and fail as well.
    if (points.size() < 6 || points.size() % 2 != 0) Fail(context + ": a polygon needs at least three x, y pairs");
    const std::string point = context + ": a point";  // once, not for every coordinate
    a.points.reserve(points.size() / 2);
    for (size_t i = 0; i < points.size(); i += 2)
      a.points.push_back({FloatOf(points[i], point), FloatOf(points[i + 1], point)});
    return a;
  }

  void ReadSkin(const json& j) {
    std::string name = Text(j, "name");
    if (name.empty()) Fail("a skin has no name");
    if (data_.FindSkin(name)) Fail("skin \"" + name + "\" appears twice");
    Skin skin(name);
    for (const auto& [slotName, attachments] : ObjectField(j, "attachments").items()) {
      std::string context = "skin \"" + name + "\" slot \"" + slotName + "\"";
      int slot = SlotIndex(slotName, "skin \"" + name + "\"");
      if (!attachments.is_object()) Fail(context + " must map attachment names to shapes");
      for (const auto& [attachmentName, shape] : attachments.items()) {
        // The shape is stored in the data before its address is taken, so the skin points at the
        // lasting element and not at a temporary.
        data_.attachments.push_back(ReadAttachment(shape, context + " attachment \"" + attachmentName + "\""));
        skin.SetAttachment(slot, attachmentName, &data_.attachments.back());
      }
    }
    data_.skins.push_back(std::move(skin));
  }

  // Each timed key goes through here, whether of a bone, a slot or an event, so `latest_` ends up
  // as the animation's last key time. A key without a time sits at 0.
  float ReadTime(const json& key, const std::string& context) {
    if (!key.is_object()) Fail(context + ": a key must be an object");
    float t = Number(key, "time", 0);
    if (t < 0) Fail(context + ": negative time");
    latest_ = std::max(latest_, t);
    return t;
  }

  // `neutral` stands in for an axis the key leaves out: 0 for translate, 1 for scale. A scale key
  // with only x = 2 therefore gives (2, 1) and leaves y unscaled.
  std::vector<Vec2Key> ReadVec2Keys(const json& keys, float neutral, const std::string& context) {
    std::vector<Vec2Key> out;
    for (const json& k : keys) {
      float t = ReadTime(k, context);
      out.push_back({t, {Number(k, "x", neutral), Number(k, "y", neutral)}, ParseCurve(k)});
    }
    SortByTime(out);
    return out;
  }

  void ReadBoneTimeline(Animation& animation, const std::string& boneName, const json& j, const std::string& context) {
    BoneTimeline timeline;
    timeline.boneIndex = BoneIndex(boneName, context);
    if (!j.is_object()) Fail(context + " bone \"" + boneName + "\" must be an object");
    std::string where = context + " bone \"" + boneName + "\"";
    timeline.translate = ReadVec2Keys(ArrayField(j, "translate"), 0, where + " translate");
    timeline.scale = ReadVec2Keys(ArrayField(j, "scale"), 1, where + " scale");
    for (const json& k : ArrayField(j, "rotate")) {
      float t = ReadTime(k, where + " rotate");
      timeline.rotate.push_back({t, Number(k, "angle", 0), ParseCurve(k)});
    }
    SortByTime(timeline.rotate);
    animation.bones.push_back(std::move(timeline));
  }

  void ReadSlotTimeline(Animation& animation, const std::string& slotName, const json& j, const std::string& context) {
    SlotTimeline timeline;
    timeline.slotIndex = SlotIndex(slotName, context);
    if (!j.is_object()) Fail(context + " slot \"" + slotName + "\" must be an object");
    std::string where = context + " slot \"" + slotName + "\"";
    for (const json& k : ArrayField(j, "attachment")) {
      float t = ReadTime(k, where + " attachment");
      // An absent or null name is accepted and kept as an empty string, which for a slot means
      // showing nothing. Events, by contrast, must have a name.
      timeline.attachment.push_back({t, Text(k, "name")});
    }
    for (const json& k : ArrayField(j, "color")) {
      float t = ReadTime(k, where + " color");
      timeline.color.push_back({t, ColorField(k, "color"), ParseCurve(k)});
    }
    SortByTime(timeline.attachment);
    SortByTime(timeline.color);
    animation.slots.push_back(std::move(timeline));
  }

  void ReadAnimation(const std::string& name, const json& j) {
    std::string context = "animation \"" + name + "\"";
    if (!j.is_object()) Fail(context + " must be an object");
    Animation animation;
    animation.name = name;
    // Reset for each animation; otherwise the last key of a longer one read earlier would stretch
    // this one or make its duration fail.
    latest_ = 0;
    for (const auto& [boneName, timeline] : ObjectField(j, "bones").items())
      ReadBoneTimeline(animation, boneName, timeline, context);
    for (const auto& [slotName, timeline] : ObjectField(j, "slots").items())
      ReadSlotTimeline(animation, slotName, timeline, context);
    for (const json& k : ArrayField(j, "events")) {
      float t = ReadTime(k, context + " event");
      std::string eventName = Text(k, "name");
      if (eventName.empty()) Fail(context + ": an event has no name");
      animation.events.push_back({t, std::move(eventName)});
    }
    SortByTime(animation.events);
    // Must come after all timelines and events are read, when `latest_` is final. With a last key
    // at 1.5, no duration gives 1.5, a duration of 2 leaves half a second after the last key, and
    // 1 is refused. Since `latest_` is at least 0, a negative duration is refused too.
    animation.duration = Number(j, "duration", latest_);
    if (animation.duration < latest_)
      Fail(context + ": a key at " + std::to_string(latest_) + " s lies past its duration");
    data_.animations.push_back(std::move(animation));
  }

  SkeletonData& data_;
  float latest_ = 0;  // the latest key time of the animation being read
};

// Drops any folders, with either slash, and then the extension: "skeletons/coin.json" becomes
// "coin". The match is case-sensitive, so "coin.JSON" keeps its ending.
std::string StemOf(std::string_view fileName) {
  size_t slash = fileName.find_last_of("/\\");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  constexpr std::string_view kExtension = ".json";
  if (fileName.ends_with(kExtension)) fileName.remove_suffix(kExtension.size());
  return std::string(fileName);
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonJson::Parse(std::string_view text, std::string_view fileName,
                                                        std::string* error) {
  auto data = std::make_shared<SkeletonData>();
  data->name = StemOf(fileName);
  try {
    std::string why;
    std::optional<json> parsed = JsonReader::Parse<json>(text, &why);
    // Malformed JSON is thrown as well, so it shares one logging and error path with the faults
    // Reader finds.
    if (!parsed) throw std::runtime_error(why);
    Reader(*data).Read(*parsed);
  } catch (const std::exception& e) {
    Log::Errorf("Skeleton file {} could not be read: {}", fileName, e.what());
    // `error` may be null, and it is written only on failure; after a success it still holds what
    // the caller put there.
    if (error) *error = e.what();
    return nullptr;
  }
  return data;
}

}  // namespace engine
