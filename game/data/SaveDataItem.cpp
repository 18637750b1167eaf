#include "game/data/SaveDataItem.h"

namespace game {

void SaveDataItem::SetData(int32_t id_, std::string name_, std::string displayName_, ItemStatus status_,
                           ItemType type_, ItemUnlockType unlockType_) {
  id = id_;
  name = std::move(name_);
  displayName = std::move(displayName_);
  status = status_;
  type = type_;
  unlockType = unlockType_;
}

void to_json(Json& j, const SaveDataItem& item) {
  j = Json::object();
  j["id"] = item.id;
  j["name"] = item.name;
  j["displayName"] = item.displayName;
  j["status"] = static_cast<int32_t>(item.status);
  j["type"] = static_cast<int32_t>(item.type);
  j["unlockType"] = static_cast<int32_t>(item.unlockType);
}

void from_json(const Json& j, SaveDataItem& item) {
  ReadField(j, "id", item.id);
  ReadField(j, "name", item.name);
  ReadField(j, "displayName", item.displayName);
  ReadField(j, "status", item.status);
  ReadField(j, "type", item.type);
  ReadField(j, "unlockType", item.unlockType);
}

}  // namespace game
