#pragma once
// Lenient field reading shared by every record of the save and the content tables: a key that is
// absent, null or of the wrong kind leaves the field at the value it already holds (the record's
// default), and keys that match no field are never looked at.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "game/data/Json.h"

namespace game {

namespace json_fields {

/// Reads a JSON number into an integer type when it fits; booleans and fractions are truncated
/// as the authoring tools' reader did, anything else fails.
template <class Int>
bool ReadInteger(const Json& value, Int& out) {
  constexpr auto kMin = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr auto kMax = static_cast<double>(std::numeric_limits<Int>::max());
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    int64_t v = value.get<int64_t>();
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
    out = static_cast<Int>(v);
    return true;
  }
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(v);
    return true;
  }
  if (value.is_number_float()) {
    double v = std::trunc(value.get<double>());
    if (!std::isfinite(v) || v < kMin || v >= kMax) return false;
    out = static_cast<Int>(v);
    return true;
  }
  if (value.is_boolean()) {
    out = value.get<bool>() ? 1 : 0;
    return true;
  }
  return false;
}

}  // namespace json_fields

template <class T>
void ReadValue(const Json& value, T& out);

/// Sets `field` from `object[key]` when the key is present and holds a value of a fitting kind.
template <class T>
void ReadField(const Json& object, const char* key, T& field) {
  auto it = object.find(key);
  if (it != object.end()) ReadValue(*it, field);
}

/// A record that lists its fields with their JSON keys, in stored order:
///   template <class Self, class Visitor> static void VisitFields(Self& self, Visitor&& visit) {
///     visit("id", self.id); visit("name", self.name); ... }
/// Reading, writing through nlohmann and the direct writer all walk that one list.
template <class T>
concept FieldVisitable = requires(T& record) {
  T::VisitFields(record, [](const char*, auto&) {});
};

template <FieldVisitable T>
void to_json(Json& j, const T& record) {
  j = Json::object();
  T::VisitFields(record, [&j](const char* key, const auto& field) { j[key] = field; });
}

template <FieldVisitable T>
void from_json(const Json& j, T& record) {
  T::VisitFields(record, [&j](const char* key, auto& field) { ReadField(j, key, field); });
}

/// Sets `out` from `value` when it is of a fitting kind; otherwise `out` keeps what it holds.
/// Records are read through their own `from_json` and only from JSON objects. A list of the
/// wrong kind keeps the whole default list; an element of the wrong kind reads as a default one.
template <class T>
void ReadValue(const Json& value, T& out) {
  if (value.is_null()) return;
  if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (json_fields::ReadInteger(value, raw)) out = static_cast<T>(raw);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (value.is_boolean()) out = value.template get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    json_fields::ReadInteger(value, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) return;
    double v = value.template get<double>();
    // Beyond the float range the value reads as infinite rather than as an undefined narrowing.
    constexpr auto kMax = static_cast<double>(std::numeric_limits<T>::max());
    out = std::fabs(v) > kMax ? std::copysign(std::numeric_limits<T>::infinity(), static_cast<T>(v > 0 ? 1 : -1))
                              : static_cast<T>(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (value.is_string()) out = value.template get<std::string>();
  } else if constexpr (requires {
                         typename T::value_type;
                         out.push_back(typename T::value_type{});
                       }) {
    if (!value.is_array()) return;
    T list;
    list.reserve(value.size());
    for (const Json& element : value) {
      typename T::value_type item{};
      ReadValue(element, item);
      list.push_back(std::move(item));
    }
    out = std::move(list);
  } else {
    if (value.is_object()) from_json(value, out);
  }
}

/// Dumps without indentation; strings that are not valid UTF-8 are written with replacement
/// characters instead of failing the whole save.
inline std::string DumpCompact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace game
