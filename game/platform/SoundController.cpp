/*
 * Plays effects, background music and sounds on objects' own sources, finding named clips in the
 * data manager's content. The play methods first check the player's sound or music switch, read
 * from the record at that moment, so turning a switch off stops new sounds but not one already
 * playing. Pausing and muting act on the music source whatever the switches say.
 */
#include "game/platform/SoundController.h"

#include "engine/core/Log.h"
#include "game/data/DataManager.h"

namespace game {
namespace {
constexpr float kFullVolume = 1.0f;
constexpr float kSilent = 0.0f;
}  // namespace

const char* SoundController::MENU(bool halloweenMode) { return halloweenMode ? HLW_BGM : CHRISTMAS_BGM; }

// Without a data manager the switches read as a new record's: on.
bool SoundController::SoundOn() {
  DataManager* dm = DataManager::Instance();
  return !dm || dm->Record().sound;
}

bool SoundController::MusicOn() {
  DataManager* dm = DataManager::Instance();
  return !dm || dm->Record().music;
}

std::shared_ptr<engine::AudioClip> SoundController::GetAudioClipByName(std::string_view name) const {
  if (DataManager* dm = DataManager::Instance()) {
    auto it = dm->Content().AudioClips().find(name);
    // A name that is listed with a null clip counts as missing, just like an unknown name.
    if (it != dm->Content().AudioClips().end() && it->second) return it->second;
  }
  engine::Log::Error("dont exist audio clip");
  return nullptr;
}

void SoundController::PlayOneShotClipByName(std::string_view name) {
  // The switch is tested before the lookup, so a missing clip is not logged while sound is off.
  if (!SoundOn() || !sourceSFX) return;
  if (auto clip = GetAudioClipByName(name)) sourceSFX->PlayOneShot(clip);
}

void SoundController::PlayBgMusicByName(std::string_view name, bool isLoop) {
  if (!MusicOn() || !sourceBGM) return;
  // The old clip is replaced before the check, so an unknown name leaves the source without a
  // clip.
  sourceBGM->clip = GetAudioClipByName(name);
  if (!sourceBGM->clip) return;
  sourceBGM->loop = isLoop;
  sourceBGM->Play();
}

void SoundController::PlayObjectSound(engine::AudioSource* source, std::string_view name, bool loop) {
  if (!SoundOn() || !source) return;
  source->clip = GetAudioClipByName(name);
  source->loop = loop;
  source->Play();
}

// Replays whatever clip the source already holds, with its loop setting unchanged.
void SoundController::PlayObjectSound(engine::AudioSource* source) {
  if (!SoundOn() || !source) return;
  source->Play();
}

void SoundController::PauseBGM() {
  if (sourceBGM) sourceBGM->Pause();
}

void SoundController::ResumeBGM() {
  if (sourceBGM) sourceBGM->UnPause();
}

// Unlike PauseBGM, this changes only the volume and does not pause the track.
void SoundController::MuteBGM() {
  if (sourceBGM) sourceBGM->volume = kSilent;
}

void SoundController::UnmuteBGM() {
  // Returns to full volume, not to the level held before muting.
  if (sourceBGM) sourceBGM->volume = kFullVolume;
}

}  // namespace game
