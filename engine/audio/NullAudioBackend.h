#pragma once
// NullAudioBackend: plays nothing and records every play, pause, unpause, stop and one-shot,
// in order, for tests and the headless game.

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  void Play(const AudioEvent& e, const std::shared_ptr<const AudioClip>&, float) override { events_.push_back(e); }
  void PlayOneShot(const AudioEvent& e, const std::shared_ptr<const AudioClip>&, float) override {
    events_.push_back(e);
  }
  void Pause(const AudioEvent& e) override { events_.push_back(e); }
  void UnPause(const AudioEvent& e) override { events_.push_back(e); }
  void Stop(const AudioEvent& e) override { events_.push_back(e); }
  void SetVolume(AudioSourceId, float) override {}
  void SetLoop(AudioSourceId, bool) override {}
  void Finished(AudioSourceId) override {}
  void Release(AudioSourceId) override {}

  const std::vector<AudioEvent>& Events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<AudioEvent> events_;
};

}  // namespace engine
