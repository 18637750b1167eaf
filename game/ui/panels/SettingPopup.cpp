#include "game/ui/panels/SettingPopup.h"

#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"

namespace game {
namespace {

void PlayTap() {
  if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(SoundController::BTN_TAP);
}

void ChangeMusic(bool enable) {
  if (DataManager* dm = DataManager::Instance()) dm->Rules().SetMusic(enable);
  SoundController* sound = SoundController::Instance();
  if (!sound) return;
  if (enable) {
    sound->ResumeBGM();
  } else {
    sound->PauseBGM();
  }
}

void ChangeSound(bool enable) {
  if (DataManager* dm = DataManager::Instance()) dm->Rules().SetSound(enable);
}

void ChangeVibrations(bool enable) {
  if (DataManager* dm = DataManager::Instance()) dm->Rules().SetVibrations(enable);
}

}  // namespace

void SettingPopup::Awake() {
  if (closeBtn) closeBtn->onClick.AddListener([this] { Hide(); });
  if (DataManager* dm = DataManager::Instance()) {
    const PlayerData& saved = dm->Record();
    if (toggleBgm) toggleBgm->SetEnable(saved.music);
    if (toggleSfx) toggleSfx->SetEnable(saved.sound);
    if (toggleVib) toggleVib->SetEnable(saved.vibrations);
  }
  OnSwitch(toggleBgm.Get(), ChangeMusic);
  OnSwitch(toggleSfx.Get(), ChangeSound);
  OnSwitch(toggleVib.Get(), ChangeVibrations);
}

void SettingPopup::OnSwitch(ToggleBtn* toggle, void (*change)(bool enable)) {
  if (!toggle) return;
  // The click comes before the change: it still honours the sound setting as it was.
  toggle->onEnableChange.AddListener([change](bool enable) {
    PlayTap();
    change(enable);
  });
}

void SettingPopup::Show() {
  BasePanel::Show();
  if (popup) popup->sizeDelta = kFrameSize;
}

void SettingPopup::Hide() {
  BasePanel::Hide();
  PlayTap();
}

}  // namespace game
