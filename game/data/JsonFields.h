#pragma once
// Lenient field reading shared by every record of the save and the content tables: a key that is
// absent, null or of the wrong kind leaves the field at the value it already holds (the record's
// default), and keys that match no field are never looked at. A reader that wants to know which
// fields did not read (the save, content-check) passes a FieldMismatches list.

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/data/Json.h"

namespace game {

namespace json_fields {

inline std::string Child(std::string_view path, std::string_view key) {
  return path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
}
inline std::string Element(std::string_view path, size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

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
void ReadValue(const Json& value, T& out, FieldMismatches* mismatches = nullptr, std::string_view path = {});

/// Sets `field` from `object[key]` when the key is present and holds a value of a fitting kind;
/// a present value of another kind is added to `mismatches` under its path.
template <class T>
void ReadField(const Json& object, const char* key, T& field, FieldMismatches* mismatches = nullptr,
               std::string_view path = {}) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (mismatches) {
    ReadValue(*it, field, mismatches, json_fields::Child(path, key));
  } else {
    ReadValue(*it, field);
  }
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

/// Reads every field of `record` from the object `j`, noting in `mismatches` what did not read.
template <FieldVisitable T>
void ReadRecord(const Json& j, T& record, FieldMismatches* mismatches, std::string_view path = {}) {
  T::VisitFields(record, [&](const char* key, auto& field) { ReadField(j, key, field, mismatches, path); });
}

template <FieldVisitable T>
void from_json(const Json& j, T& record) {
  ReadRecord(j, record, nullptr);
}

/// Sets `out` from `value` when it is of a fitting kind; otherwise `out` keeps what it holds.
/// Records are read through their own `from_json` and only from JSON objects. A list of the
/// wrong kind keeps the whole default list; an element of the wrong kind reads as a default one.
template <class T>
void ReadValue(const Json& value, T& out, FieldMismatches* mismatches, std::string_view path) {
  if (value.is_null()) return;
  auto mismatch = [&] {
    if (mismatches) mismatches->emplace_back(path);
  };
  if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (json_fields::ReadInteger(value, raw)) {
      out = static_cast<T>(raw);
    } else {
      mismatch();
    }
  } else if constexpr (std::is_same_v<T, bool>) {
    if (value.is_boolean()) {
      out = value.template get<bool>();
    } else {
      mismatch();
    }
  } else if constexpr (std::is_integral_v<T>) {
    if (!json_fields::ReadInteger(value, out)) mismatch();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) return mismatch();
    double v = value.template get<double>();
    // Beyond the float range the value reads as infinite rather than as an undefined narrowing.
    constexpr auto kMax = static_cast<double>(std::numeric_limits<T>::max());
    out = std::fabs(v) > kMax ? std::copysign(std::numeric_limits<T>::infinity(), static_cast<T>(v > 0 ? 1 : -1))
                              : static_cast<T>(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (value.is_string()) {
      out = value.template get<std::string>();
    } else {
      mismatch();
    }
  } else if constexpr (requires {
                         typename T::value_type;
                         out.push_back(typename T::value_type{});
                       }) {
    if (!value.is_array()) return mismatch();
    T list;
    list.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      typename T::value_type item{};
      if (mismatches) {
        ReadValue(value[i], item, mismatches, json_fields::Element(path, i));
      } else {
        ReadValue(value[i], item);
      }
      list.push_back(std::move(item));
    }
    out = std::move(list);
  } else if constexpr (FieldVisitable<T>) {
    if (!value.is_object()) return mismatch();
    ReadRecord(value, out, mismatches, path);
  } else {
    if (!value.is_object()) return mismatch();
    from_json(value, out);
  }
}

/// Dumps without indentation; strings that are not valid UTF-8 are written with replacement
/// characters instead of failing the whole save.
inline std::string DumpCompact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace game
