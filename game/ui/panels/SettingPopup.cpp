/*
 * Connects three switches to the save record. Awake copies the saved values into the switches and
 * then binds one handler to each through OnSwitch.
 */
#include "game/ui/panels/SettingPopup.h"

#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"

namespace game {
void SettingPopup::Awake() {
  closeBtn->onClick.AddListener([this] { Hide(); });
  const PlayerData& saved = services_.data.Record();
  toggleBgm->SetEnable(saved.music);
  toggleSfx->SetEnable(saved.sound);
  toggleVib->SetEnable(saved.vibrations);
  // Handlers are added only after the saved values are in place, so filling the switches cannot
  // run them. Music alone also acts on the sound controller, since a track may be playing at the
  // time of the flip; the other two just write their setting.
  OnSwitch(*toggleBgm, [this](bool enable) {
    services_.data.Rules().SetMusic(enable);
    if (enable) {
      services_.sound.ResumeBGM();
    } else {
      services_.sound.PauseBGM();
    }
  });
  OnSwitch(*toggleSfx, [this](bool enable) { services_.data.Rules().SetSound(enable); });
  OnSwitch(*toggleVib, [this](bool enable) { services_.data.Rules().SetVibrations(enable); });
}

void SettingPopup::OnSwitch(ToggleBtn& toggle, std::function<void(bool enable)> change) {
  // The click comes before the change: it still honours the sound setting as it was.
  toggle.onEnableChange.AddListener([this, change = std::move(change)](bool enable) {
    services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
    change(enable);
  });
}

void SettingPopup::Show() {
  BasePanel::Show();
  if (popup) popup->sizeDelta = kFrameSize;
}

void SettingPopup::Hide() {
  BasePanel::Hide();
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
}

}  // namespace game
