#pragma once
// How FirebaseController::GetRemoteConfig reads a remote value as JSON into a type: included by
// the files that read remote values, so that the controller's own header stays free of the JSON
// library.

#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/JsonReader.h"
#include "game/data/JsonFields.h"
#include "game/platform/FirebaseController.h"

namespace game {

template <class T>
std::optional<T> FirebaseController::GetRemoteConfig(const std::string& key, std::optional<T> defaul) const {
  std::string text = RemoteValue(key);
  if (text.empty()) return std::nullopt;
  std::optional<Json> parsed = engine::JsonReader::Parse<Json>(text);
  if (parsed && parsed->is_null()) return std::nullopt;
  if (!parsed || !KindFits<T>(*parsed)) {
    LogUnparsable(key);
    return defaul;
  }
  T out{};
  ReadValue(*parsed, out);
  return out;
}

template <class T>
bool FirebaseController::KindFits(const Json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value.is_boolean();
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    return value.is_number();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value.is_string();
  } else if constexpr (requires(T t) { t.push_back(typename T::value_type{}); }) {
    return value.is_array();
  } else {
    return value.is_object();
  }
}

}  // namespace game
