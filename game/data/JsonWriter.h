#pragma once
// JsonWriter: writes a save record straight to compact JSON text, walking the record's field
// list (FieldVisitable), without building a JSON tree first. The text is the same as the tree's
// compact dump would be; saving the record at every pause and attempt stays cheap.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/data/JsonFields.h"

namespace game {

class JsonWriter {
 public:
  template <class T>
  static std::string Write(const T& value) {
    std::string out;
    out.reserve(kInitialCapacity);
    Append(out, value);
    return out;
  }

  template <class T>
  static void Append(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
      out += std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
      out += std::to_string(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      AppendString(out, value);
    } else if constexpr (FieldVisitable<T>) {
      out += '{';
      bool first = true;
      T::VisitFields(value, [&out, &first](const char* key, const auto& field) {
        if (!first) out += ',';
        first = false;
        AppendString(out, key);
        out += ':';
        Append(out, field);
      });
      out += '}';
    } else {
      static_assert(
          requires {
            value.begin();
            value.end();
          },
          "a field type the save record does not use");
      out += '[';
      bool first = true;
      for (const auto& element : value) {
        if (!first) out += ',';
        first = false;
        Append(out, element);
      }
      out += ']';
    }
  }

  /// A JSON string. Text that needs no escaping is copied; anything else (quotes, control
  /// characters, non-ASCII, invalid UTF-8) goes through the JSON library's own escaping.
  static void AppendString(std::string& out, std::string_view text) {
    bool plain = true;
    for (char c : text) {
      auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
        plain = false;
        break;
      }
    }
    if (!plain) {
      out += DumpCompact(Json(std::string(text)));
      return;
    }
    out += '"';
    out += text;
    out += '"';
  }

 private:
  static constexpr size_t kInitialCapacity = 4096;
};

}  // namespace game
