/*
 * Collects the running controllers through each class's Instance() and yields either references to
 * them all or the name of the first one missing. Named keeps the first failure while the later
 * lookups still run, so the order of the calls decides which name is reported. MissingLongLived
 * asks for the five long-lived controllers, and Find asks for the same five in the same order
 * before the scene's attempt and pool.
 */
#include "game/ui/InterfaceServices.h"

#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/GameplayController.h"
#include "game/objects/SmartPool.h"
#include "game/platform/NoInternetCheck.h"
#include "game/platform/SoundController.h"

namespace game {
namespace {

/// The live T, or null with `name` noted in `first` when it is the first one missing.
template <class T>
T* Named(const char* name, std::string& first) {
  T* found = T::Instance();
  if (!found && first.empty()) first = name;
  return found;
}

}  // namespace

std::string InterfaceServices::MissingLongLived() {
  std::string first;
  Named<DataManager>("DataManager", first);
  Named<SoundController>("SoundController", first);
  Named<AdsController>("AdsController", first);
  Named<HalloweenController>("HalloweenController", first);
  Named<NoInternetCheck>("NoInternetCheck", first);
  return first;
}

std::string InterfaceServices::FaultLine(const std::string& missing) {
  return "The interface cannot start: no " + missing + " is running";
}

std::optional<InterfaceServices> InterfaceServices::Find(UIController& ui, std::string* missing) {
  std::string first;
  DataManager* data = Named<DataManager>("DataManager", first);
  SoundController* sound = Named<SoundController>("SoundController", first);
  AdsController* ads = Named<AdsController>("AdsController", first);
  HalloweenController* halloween = Named<HalloweenController>("HalloweenController", first);
  NoInternetCheck* connectivity = Named<NoInternetCheck>("NoInternetCheck", first);
  GameplayController* attempt = Named<GameplayController>("GameplayController", first);
  SmartPool* pool = Named<SmartPool>("SmartPool", first);
  // An empty `first` proves that all seven pointers are set, which the dereferences below rely on.
  // With DataManager and SmartPool both absent, DataManager is reported.
  if (!first.empty()) {
    if (missing) *missing = first;
    return std::nullopt;
  }
  // The values must follow the order in which the struct declares its members.
  return InterfaceServices{*data, *sound, *ads, *halloween, *connectivity, *attempt, *pool, ui};
}

}  // namespace game
