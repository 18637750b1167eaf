#pragma once
// InterfaceServices: the controllers every part of the interface works with, found once when
// the gameplay scene's canvas is built and handed to each panel as it is made. A panel cannot be
// built without them, so none of its buttons has to ask whether a controller exists.

#include <optional>
#include <string>

namespace game {

class AdsController;
class DataManager;
class GameplayController;
class HalloweenController;
class NoInternetCheck;
class SmartPool;
class SoundController;
class UIController;

struct InterfaceServices {
  /// The content and the player's record; every change of the record goes through its rules.
  DataManager& data;
  SoundController& sound;
  AdsController& ads;
  HalloweenController& halloween;
  NoInternetCheck& connectivity;
  /// This scene's attempt, and its pool (the flying coins come from it).
  GameplayController& attempt;
  SmartPool& pool;
  /// This scene's interface controller: the gold effect, the rating request, the badges.
  UIController& ui;

  /// The long-lived controllers and this scene's gameplay controller, with `ui`. When one is
  /// missing the interface cannot start: the result is empty and `missing` names the first one
  /// not found (by its class name).
  static std::optional<InterfaceServices> Find(UIController& ui, std::string* missing);

  /// The class name of the first long-lived controller that is not running, or empty when all
  /// are: a scene that needs them checks before it builds anything.
  static std::string MissingLongLived();

  /// The one line that reports a missing controller.
  static std::string FaultLine(const std::string& missing);
};

}  // namespace game
