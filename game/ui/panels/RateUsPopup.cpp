/*
 * Wires the two answers of the popup: both end in Hide, which closes it with a tap sound, and
 * accepting first opens the store page and records the rating.
 */
#include "game/ui/panels/RateUsPopup.h"

#include "engine/core/Application.h"
#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"
#include "game/ui/Ultils.h"

namespace game {
void RateUsPopup::Awake() {
  rateUsBtn->onClick.AddListener([this] { OnRateUs(); });
  noThanksBtn->onClick.AddListener([this] { Hide(); });
}

void RateUsPopup::Hide() {
  BasePanel::Hide();
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
}

void RateUsPopup::OnRateUs() {
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  engine::Application::OpenURL(Ultils::GetUrlGameOnStore());
  services_.data.Rules().SetRated();
  Hide();
}

}  // namespace game
