#pragma once
// The game as `sim` starts it, for the benchmarks: its files in a scratch folder, the desktop
// services, the given render back end and the long-lived controllers.

#include <memory>
#include <string>

#include "game/scenes/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "tests/game/support/DataSetUp.h"
#include "game/scenes/AttemptFlow.h"

namespace bench {

struct Game {
  game::ScratchDataDir scratch;
  engine::Engine engine;
  game::ServicesGuard services;
  bool ok = false;
  std::string why;  ///< why it did not start

  explicit Game(std::unique_ptr<engine::Renderer> renderer) {
    game::SessionOptions options;
    options.dataDir = scratch.path().string();
    options.probeUrl = game::LocalProbeUrl(options);
    options.steppedFrames = true;
    if (!game::OpenGameFiles(options, &why)) return;
    engine::RenderSystem::Install(std::move(renderer));
    ok = game::AttemptFlow::CreateGame(&why);
  }
};

/// The ads have started and nothing of their start is on its way any more: the banner is on
/// screen, no full-screen load is outstanding and, with `nativeStocked`, the native stock is
/// full. Frames after this are steady ones, whose allocations a benchmark can count.
inline bool AdsSettled(bool nativeStocked = true) {
  const game::AdsController* ads = game::AdsController::Instance();
  return ads && ads->IsInitialized() && ads->IsBannerShown() && !ads->isLoadingAppOpen &&
         !ads->isLoadingInterstitial && !ads->isLoadingRewarded &&
         (!nativeStocked || static_cast<int>(ads->nativeAdDatas.size()) >= game::AdsController::maxNativeToLoad);
}

/// Makes level 1 one long look from the start and the current level, so that the cones stay out
/// while a benchmark measures.
inline void MakeLevelOneALongLook(game::DataManager& dm) {
  game::Level& level = game::DataSetUp::Levels(dm)[1];
  level.object.clear();
  level.enermyDataString = {"0_1_1000"};
  level.totalDistance = 1000;
  level.GenerateMilestones();
  level.GenerateEnermyData();
  dm.SetCurLevel(1);
}

}  // namespace bench
