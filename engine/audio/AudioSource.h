#pragma once
// AudioSource: a component that plays clips. One clip at a time with Play (looping or not),
// any number of one-shots over it. Playback runs in unscaled time, so a paused game (time
// scale 0) still hears its music; a clip played without looping ends after its length.
// Every Play, Pause, UnPause, Stop and PlayOneShot reaches the AudioSystem's listeners and
// back end as an AudioEvent.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEvent.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
  ENGINE_COMPONENT(AudioSource)

 public:
  AudioSource();
  /// A copy (Instantiate) keeps the settings and clip but is a new, silent source.
  AudioSource(const AudioSource& o);

  std::shared_ptr<const AudioClip> clip;
  /// Read when the clip would end; a change while playing reaches the back end next frame.
  bool loop = false;
  float volume = 1.0f;  ///< 0..1
  bool mute = false;
  /// Plays the clip each time the source becomes enabled and active.
  bool playOnAwake = false;

  /// Plays `clip` from its beginning. Does nothing without a clip; on a disabled source or an
  /// inactive object it logs a warning and does nothing.
  void Play();
  /// Holds the clip where it is (and the one-shots); isPlaying reads false until UnPause.
  void Pause();
  /// Goes on from where Pause held it.
  void UnPause();
  void Stop();
  /// Plays `oneShot` once over whatever this source plays, at `volumeScale` of its volume.
  /// Does not change isPlaying. A missing clip or an inactive source logs a warning.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

  /// True from Play until Stop, Pause or, without loop, the clip's end.
  bool isPlaying() const { return playing_; }
  /// Seconds into the clip.
  float time() const;
  AudioSourceId id() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bool CanPlay(const char* what) const;
  AudioEvent MakeEvent(AudioEventKind kind, const std::string& clipName) const;
  float EffectiveVolume() const;
  /// Pushes loop and volume changes made since the last call to the back end.
  void SyncSettings();

  AudioSourceId id_;
  bool playing_ = false;
  bool paused_ = false;
  double startedAt_ = 0;  ///< unscaled time the clip would have started, pauses taken out
  double pausedPosition_ = 0;
  bool sentLoop_ = false;
  float sentVolume_ = 1.0f;
};

}  // namespace engine
