#pragma once
// One default remote value: the key and its text (for a structured value, its JSON text).

#include <string>

namespace game {

struct DefaultFirebaseRemoteConfigItem {
  std::string key;
  std::string value;
};

}  // namespace game
