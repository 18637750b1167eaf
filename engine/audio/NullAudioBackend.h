#pragma once
// NullAudioBackend: plays nothing and records every play, pause, unpause, stop and one-shot,
// in order, for tests and the headless game. The record keeps the latest kRecordLimit events
// and drops the oldest beyond that, so a long headless run plays on in constant memory.

#include <cstddef>
#include <deque>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  static constexpr std::size_t kRecordLimit = 256;

  void Play(const AudioEvent& e, const std::shared_ptr<const AudioClip>&, float) override { Record(e); }
  void PlayOneShot(const AudioEvent& e, const std::shared_ptr<const AudioClip>&, float) override { Record(e); }
  void Pause(const AudioEvent& e) override { Record(e); }
  void UnPause(const AudioEvent& e) override { Record(e); }
  void Stop(const AudioEvent& e) override { Record(e); }
  void SetVolume(AudioSourceId, float) override {}
  void SetLoop(AudioSourceId, bool) override {}
  void Finished(AudioSourceId) override {}
  void Release(AudioSourceId) override {}

  /// The latest events, oldest first.
  const std::deque<AudioEvent>& Events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  void Record(const AudioEvent& e) {
    if (events_.size() == kRecordLimit) events_.pop_front();
    events_.push_back(e);
  }

  std::deque<AudioEvent> events_;
};

}  // namespace engine
