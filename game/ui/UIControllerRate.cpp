// UIController: the rating request and the review flow.
#include <memory>

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/ui/UIController.h"
#include "sdk/Services.h"

namespace game {
namespace {

/// Up to this level only the listed early levels ask; after it, every tenth.
constexpr int32_t kLastEarlyRateLevel = 5;
constexpr int32_t kEarlyRateLevels[] = {2, 5};
constexpr int32_t kLateRateEvery = 10;

/// A step's result as the routine waits for it: shared with the service's callback, which may
/// come after the routine has gone with its scene.
template <class Result>
struct Awaited {
  bool done = false;
  Result result;
};

}  // namespace

bool UIController::IsRateLevel(int32_t level) {
  if (level <= kLastEarlyRateLevel) {
    for (int32_t early : kEarlyRateLevels)
      if (level == early) return true;
    return false;
  }
  return level % kLateRateEvery == 0;
}

void UIController::ShowRate() {
  engine::Log::Info("ShowRate");
  const DataManager& dm = services().data;
  if (dm.Record().hasRated) return;
  if (!IsRateLevel(dm.CurLevel())) return;
  StartCoroutine(ShowRateAndroid());
}

engine::Routine UIController::ShowRateAndroid() {
  using engine::Wait;
  sdk::InAppReview* review = sdk::Services::review();
  engine::Log::Info("ShowRateAndroid");

  auto request = std::make_shared<Awaited<sdk::ReviewRequestResult>>();
  if (review) {
    review->RequestReviewFlow([request](const sdk::ReviewRequestResult& result) {
      request->result = result;
      request->done = true;
    });
    co_await Wait::Until([&request] { return request->done; });
  }
  if (!review || request->result.error != sdk::ReviewErrorCode::NoError) {
    engine::Log::Error("Error request flow operation");
    co_return;
  }

  auto launch = std::make_shared<Awaited<sdk::ReviewLaunchResult>>();
  // The service may have gone while the request was out.
  review = sdk::Services::review();
  if (review) {
    review->LaunchReviewFlow(request->result.info, [launch](const sdk::ReviewLaunchResult& result) {
      launch->result = result;
      launch->done = true;
    });
    co_await Wait::Until([&launch] { return launch->done; });
  }
  if (!review || launch->result.error != sdk::ReviewErrorCode::NoError) {
    engine::Log::Error("Error launch flow operation");
    co_return;
  }
  services().data.Rules().SetRated();
}

}  // namespace game
