#pragma once
// What the data manager asks of the interface: the badge refreshes and the daily unlock popup.
// The interface controller implements this and registers itself with the data manager when it
// wakes; the manager holds it through a handle that reads as null once the controller is gone
// (every gameplay-scene reload), so until an interface exists these calls are skipped.
//
// The implementer must be an engine object (a component) for the handle to track its life.

#include "game/data/ItemData.h"

namespace game {

class InterfaceHooks {
 public:
  virtual ~InterfaceHooks() = default;
  /// The home screen's collection badge (after the level unlock).
  virtual void SetNotifiCollectionBtn() = 0;
  /// The home screen's daily-reward badge (after every daily-login check).
  virtual void SetNotifiDailyBtn() = 0;
  /// Announces a daily-login item that has just been unlocked.
  virtual void ShowStartUnlockDailyPopup(const ItemData& item) = 0;
};

}  // namespace game
