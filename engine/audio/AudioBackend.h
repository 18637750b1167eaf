#pragma once
// AudioBackend: where the sources' requests go. The null back end records them; the SDL2_mixer
// one plays them on the audio device. Every call comes from the main thread.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEvent.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Starts `clip` on the source from its beginning, replacing whatever the source played.
  virtual void Play(const AudioEvent& e, const std::shared_ptr<const AudioClip>& clip, float volume) = 0;
  /// Plays `clip` once over whatever the source plays; Pause and Stop of the source reach it too.
  virtual void PlayOneShot(const AudioEvent& e, const std::shared_ptr<const AudioClip>& clip, float volume) = 0;
  virtual void Pause(const AudioEvent& e) = 0;
  virtual void UnPause(const AudioEvent& e) = 0;
  virtual void Stop(const AudioEvent& e) = 0;

  /// Volume 0..1 of what the source plays (0 while muted).
  virtual void SetVolume(AudioSourceId source, float volume) = 0;
  /// The loop flag changed while the source plays.
  virtual void SetLoop(AudioSourceId source, bool loop) = 0;
  /// A clip played without looping has run its length: what it held may be reused.
  virtual void Finished(AudioSourceId source) = 0;
  /// The source is gone.
  virtual void Release(AudioSourceId source) = 0;
};

}  // namespace engine
