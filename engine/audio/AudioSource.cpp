/*
 * Keeps a clip's playback as clock arithmetic on Time::unscaledTime and reports each change to the
 * AudioSystem. Play, Pause, UnPause and Stop first update the playing and paused flags, then build
 * an event, hand it to the listeners and last to the back end, so a listener already sees the new
 * state. Update pushes changed settings and ends an unlooped clip by elapsed time, without asking
 * the back end whether it still sounds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

AudioSourceId NextSourceId() {
  static AudioSourceId next = 0;
  return ++next;
}

}  // namespace

AudioSource::AudioSource() : id_(NextSourceId()) {}

// Fields missing from this list take their header defaults, which leaves the copy stopped; a new
// setting has to be added here to survive copying.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      loop(o.loop),
      volume(o.volume),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      id_(NextSourceId()) {}

bool AudioSource::CanPlay(const char* what) const {
  GameObject* go = gameObject();
  if (go && go->activeInHierarchy() && enabled()) return true;
  Log::Warningf("{} on the disabled audio source of \"{}\" ignored", what, go ? go->name : std::string());
  return false;
}

AudioEvent AudioSource::MakeEvent(AudioEventKind kind, const std::string& clipName) const {
  GameObject* go = gameObject();
  return AudioEvent{kind, id_, go ? go->name : std::string(), clipName, loop};
}

float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
  if (!clip || !CanPlay("Play")) return;
  playing_ = true;
  paused_ = false;
  startedAt_ = Time::unscaledTime;
  // Play hands loop and volume over itself, so noting them as sent keeps SyncSettings from pushing
  // them again.
  sentLoop_ = loop;
  sentVolume_ = EffectiveVolume();
  AudioSystem& audio = AudioSystem::Get();
  const AudioEvent e = MakeEvent(AudioEventKind::Play, clip->name());
  audio.OnEvent().Invoke(e);
  audio.Backend().Play(e, clip, sentVolume_);
}

// The event goes out even when no clip plays, because one-shots may need holding. A second Pause
// leaves the stored position alone, since playing_ is already false.
void AudioSource::Pause() {
  if (playing_) {
    pausedPosition_ = Time::unscaledTime - startedAt_;
    playing_ = false;
    paused_ = true;
  }
  AudioSystem& audio = AudioSystem::Get();
  const AudioEvent e = MakeEvent(AudioEventKind::Pause, clip ? clip->name() : std::string());
  audio.OnEvent().Invoke(e);
  audio.Backend().Pause(e);
}

void AudioSource::UnPause() {
  if (paused_) {
    // A clip started at 10 and paused at 13 has position 3; resumed at 20 it gets a start of 17,
    // so elapsed time goes on from 3.
    startedAt_ = Time::unscaledTime - pausedPosition_;
    playing_ = true;
    paused_ = false;
  }
  AudioSystem& audio = AudioSystem::Get();
  const AudioEvent e = MakeEvent(AudioEventKind::UnPause, clip ? clip->name() : std::string());
  audio.OnEvent().Invoke(e);
  audio.Backend().UnPause(e);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  AudioSystem& audio = AudioSystem::Get();
  const AudioEvent e = MakeEvent(AudioEventKind::Stop, clip ? clip->name() : std::string());
  audio.OnEvent().Invoke(e);
  audio.Backend().Stop(e);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    GameObject* go = gameObject();
    Log::Warningf("PlayOneShot without a clip on the audio source of \"{}\" ignored", go ? go->name : std::string());
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  AudioSystem& audio = AudioSystem::Get();
  const AudioEvent e = MakeEvent(AudioEventKind::OneShot, oneShot->name());
  audio.OnEvent().Invoke(e);
  audio.Backend().PlayOneShot(e, oneShot, EffectiveVolume() * std::max(volumeScale, 0.0f));
}

float AudioSource::time() const {
  if (!clip || (!playing_ && !paused_)) return 0.0f;
  const double at = paused_ ? pausedPosition_ : Time::unscaledTime - startedAt_;
  const double length = clip->length();
  if (length <= 0) return 0.0f;
  // Nine seconds into a four-second clip this gives 1 with loop and 4 without.
  return static_cast<float>(loop ? std::fmod(at, length) : std::min(at, length));
}

void AudioSource::SyncSettings() {
  AudioBackend& backend = AudioSystem::Get().Backend();
  if (loop != sentLoop_) {
    sentLoop_ = loop;
    // A stopped source needs no call, as its next Play carries loop in the event.
    if (playing_ || paused_) backend.SetLoop(id_, loop);
  }
  if (EffectiveVolume() != sentVolume_) {
    sentVolume_ = EffectiveVolume();
    backend.SetVolume(id_, sentVolume_);
  }
}

void AudioSource::Update() {
  SyncSettings();
  if (!playing_ || loop || !clip) return;
  if (Time::unscaledTime - startedAt_ >= clip->length()) {
    playing_ = false;
    AudioSystem::Get().Backend().Finished(id_);
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // A source that goes inactive falls silent, as a deactivated object's sounds do.
  if (playing_ || paused_) Stop();
}

void AudioSource::OnDestroy() {
  // AudioSystem::Get needs a running engine, so the release is skipped once the engine is gone.
  if (Engine::Exists()) AudioSystem::Get().Backend().Release(id_);
}

}  // namespace engine
