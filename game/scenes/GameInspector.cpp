/*
 * Prints live game state as ImGui text in three sections and hangs them on one inspector object.
 * Each draw function looks its controller up again on every call, prints a single line when there
 * is none, and stores nothing between calls. Create only registers the functions and touches no
 * controller, so the sections follow controllers that come and go with the scenes.
 */
#include "game/scenes/GameInspector.h"

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/debug/DeveloperInspector.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"

namespace game {
namespace {

const char* YesNo(bool b) { return b ? "yes" : "no"; }

void DrawAttempt() {
  const GameplayController* gc = GameplayController::Instance();
  if (!gc) {
    ImGui::TextUnformatted("no gameplay scene");
    return;
  }
  const std::string_view phase = AttemptPhaseName(gc->phase());
  // A string_view need not end in a null, so its length goes in as the precision, which printf
  // formats take as an int.
  ImGui::Text("phase: %.*s", static_cast<int>(phase.size()), phase.data());
  ImGui::Text("isPlaying: %s   hasFinish: %s", YesNo(gc->IsPlaying()), YesNo(gc->HasFinish()));
  // The controller can be there without a player, and the line is then left out.
  if (gc->Player()) ImGui::Text("distance: %.2f", gc->Player()->DistanceTraveled());
  ImGui::Text("endless score: %d", gc->EndlessScore());
}

void DrawRecord() {
  const DataManager* dm = DataManager::Instance();
  if (!dm) {
    ImGui::TextUnformatted("no data manager");
    return;
  }
  const std::string json = dm->Record().ToJsonText();
  // The JSON goes in as an argument, not as the format, so a percent sign inside the record prints
  // as itself.
  ImGui::TextWrapped("%s", json.c_str());
}

void DrawAds() {
  const AdsController* ads = AdsController::Instance();
  if (!ads) {
    ImGui::TextUnformatted("no ad controller");
    return;
  }
  ImGui::Text("initialised: %s   banner shown: %s   ads removed: %s   test device: %s", YesNo(ads->isInitialized),
              YesNo(ads->isBannerShown), YesNo(ads->IsRemovedAds()), YesNo(ads->IsTestDevice()));
  ImGui::Text("advertising id: %s", ads->gaid.c_str());
  ImGui::Text("ready: app-open %s, interstitial %s, rewarded %s, native %zu", YesNo(ads->IsAppOpenReady()),
              YesNo(ads->IsInterstitialReady()), YesNo(ads->IsRewardedReady()), ads->nativeAdDatas.size());
  ImGui::Text("attempts: app-open %d, interstitial %d, rewarded %d, native %d", ads->appOpenAttempt,
              ads->interstitialAttempt, ads->rewardedAttempt, ads->nativeAttempt);
  ImGui::Text("loading: app-open %s, interstitial %s, rewarded %s, native %s", YesNo(ads->isLoadingAppOpen),
              YesNo(ads->isLoadingInterstitial), YesNo(ads->isLoadingRewarded), YesNo(ads->isLoadingNative));
  // The present time stands beside the two stamps so they read as ages: 30.0 with now at 75.0 is
  // 45.0 ago.
  ImGui::Text("last shown: app-open %.1f, interstitial %.1f (now %.1f)", ads->timeShowAppOpen,
              ads->timeShowInterstitial, engine::Time::time);
}

}  // namespace

engine::DeveloperInspector* GameInspector::Create() {
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  auto* inspector = go->AddComponent<engine::DeveloperInspector>();
  inspector->AddSection("Attempt", DrawAttempt);
  inspector->AddSection("Player record", DrawRecord);
  inspector->AddSection("Ads", DrawAds);
  engine::DontDestroyOnLoad(go);
  return inspector;
}

}  // namespace game
