#include "game/ui/panels/RateUsPopup.h"

#include "engine/core/Application.h"
#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"
#include "game/ui/Ultils.h"

namespace game {
namespace {
void PlayTap() {
  if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(SoundController::BTN_TAP);
}
}  // namespace

void RateUsPopup::Awake() {
  if (rateUsBtn) rateUsBtn->onClick.AddListener([this] { OnRateUs(); });
  if (noThanksBtn) noThanksBtn->onClick.AddListener([this] { Hide(); });
}

void RateUsPopup::Hide() {
  BasePanel::Hide();
  PlayTap();
}

void RateUsPopup::OnRateUs() {
  PlayTap();
  engine::Application::OpenURL(Ultils::GetUrlGameOnStore());
  if (DataManager* dm = DataManager::Instance()) dm->Rules().SetRated();
  Hide();
}

}  // namespace game
