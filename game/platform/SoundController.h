#pragma once
// SoundController: plays the music and the effects of the whole game by clip name, looking the
// clips up in the data manager's audio dictionary (the "AudioClip" folder), under the player's
// sound and music switches (PlayerData.sound, PlayerData.music).
//
// Turning sound off does not stop what plays; it only keeps new sounds from starting. Turning
// music off pauses the music source (PauseBGM) and later music requests do nothing; turning it
// on resumes the paused clip (ResumeBGM), not one requested meanwhile.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/data/UniqueSingleton.h"

namespace game {

class SoundController : public UniqueSingleton<SoundController> {
  ENGINE_COMPONENT(SoundController)

  // Clip names of the "AudioClip" folder.
  static constexpr const char* GET_GOLD = "8_GoldGet";
  static constexpr const char* CELEBREATE = "9_Celebrate";
  static constexpr const char* BTN_TAP = "10_ButtonTap";
  static constexpr const char* START_GAME = "11_GameStart";
  static constexpr const char* BIRD_FLY_AWAY = "Bird_flying_away_SFX";
  static constexpr const char* CAR_MUSIC = "Car";
  static constexpr const char* DETECT_NOTHING = "se_n_question";
  static constexpr const char* SCAN = "Scan_SFX";
  /// The watcher starts to wind up: the warning that a look is coming.
  static constexpr const char* WIND_UP = "WindUp_SFX";
  static constexpr const char* WIN = "happyhappy";
  static constexpr const char* LOSE = "Lose_SFX";
  static constexpr const char* SLOW = "se_honey_a";
  static constexpr const char* SLICE_SFX = "se_Slip_a";
  static constexpr const char* CLAIM_COIN = "se_reji";
  static constexpr const char* SPEED_UP = "speed_up";
  static constexpr const char* RUN = "se_n_run_a";
  static constexpr const char* GAMEPLAY = "GameplayMS";
  static constexpr const char* PLAYER_DEAD = "Doggo catch";
  static constexpr const char* CLAIM_CASE = "unlock";
  static constexpr const char* UNLOCK_CASE = "UnlockVali";
  static constexpr const char* FILL_BAR = "Filled_Bar";
  static constexpr const char* GET_ITEM = "Get_item";
  static constexpr const char* BOSS_LOSE = "catcring";
  static constexpr const char* DROP_BIN = "FallWoodenBox";
  static constexpr const char* CLICK_OBJECT_BTN = "se_switch";
  static constexpr const char* PLAYER_RUN = "happyhappy";
  static constexpr const char* SHOW_HIDDEN_OBJECT = "Meow Sound";
  static constexpr const char* CHANGE_SKIN = "sfx_changing";
  static constexpr const char* HLW_BGM = "bg_halloween";
  /// The home screen's music outside Halloween mode.
  static constexpr const char* CHRISTMAS_BGM = "Christmas Background";
  /// The loading scene's music.
  static constexpr const char* LOADING_BGM = "BGM";

  /// The home screen's music: HLW_BGM in Halloween mode, else "Christmas Background" (the
  /// Halloween switch tells the mode: HalloweenController::MenuMusic).
  static const char* MENU(bool halloweenMode);

  /// Plays the music. Set on the scene object.
  engine::Ref<engine::AudioSource> sourceBGM;
  /// Plays the one-shot effects. Set on the scene object.
  engine::Ref<engine::AudioSource> sourceSFX;
  /// The clip registered under `name`; for a name with none, logs "dont exist audio clip" and
  /// gives null.
  std::shared_ptr<engine::AudioClip> GetAudioClipByName(std::string_view name) const;
  /// With sound on, plays the clip once on sourceSFX over whatever it plays. With sound off the
  /// clip is not even looked up.
  void PlayOneShotClipByName(std::string_view name);
  /// With music off, nothing (the music source is not touched). Otherwise puts the clip on
  /// sourceBGM and, when there is one, starts it from the beginning looping as asked.
  void PlayBgMusicByName(std::string_view name, bool isLoop);
  /// With sound on, puts the clip on an object's own source and starts it, looping as asked.
  void PlayObjectSound(engine::AudioSource* source, std::string_view name, bool loop);
  /// With sound on, restarts an object's own source with its current clip.
  void PlayObjectSound(engine::AudioSource* source);
  void PauseBGM();
  void ResumeBGM();
  void MuteBGM();
  void UnmuteBGM();
  engine::AudioSource* GetSourceBgm() const { return sourceBGM.Get(); }

 private:
  static bool SoundOn();
  static bool MusicOn();
};

}  // namespace game
