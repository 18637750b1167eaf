#pragma once
// SdlMixerBackend: plays sources on the audio device through SDL2_mixer. Each playing source
// holds one mixer channel of its own (the music is a looping source like any other); one-shots
// take channels from a shared pool and follow their source's Pause, UnPause and Stop.
// Clips are converted to the device's format once, on first play.
//
// Warning: SDL2_mixer cannot change a playing channel's loop count, so a loop change while a
// source plays restarts its clip. Sources set loop before Play to avoid that.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  /// Opens the audio device (SDL_AUDIODRIVER chooses the driver). Null with the reason in
  /// `error` when it cannot be opened.
  static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  void Play(const AudioEvent& e, const std::shared_ptr<const AudioClip>& clip, float volume) override;
  void PlayOneShot(const AudioEvent& e, const std::shared_ptr<const AudioClip>& clip, float volume) override;
  void Pause(const AudioEvent& e) override;
  void UnPause(const AudioEvent& e) override;
  void Stop(const AudioEvent& e) override;
  void SetVolume(AudioSourceId source, float volume) override;
  void SetLoop(AudioSourceId source, bool loop) override;
  void Finished(AudioSourceId source) override;
  void Release(AudioSourceId source) override;

  /// Whether the source's own channel is sounding (not paused, not finished).
  bool IsSounding(AudioSourceId source) const;
  /// Whether one of the source's one-shots is sounding.
  bool IsOneShotSounding(AudioSourceId source) const;

 private:
  struct Chunk {
    std::shared_ptr<const AudioClip> clip;  ///< kept alive while the mixer may read it
    std::vector<unsigned char> buffer;      ///< the clip in the device's format
    Mix_Chunk* chunk = nullptr;
  };
  struct Channel {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
  };
  struct Source {
    Channel own;
    bool loop = false;
    std::vector<Channel> oneShots;
  };

  SdlMixerBackend(int frequency, unsigned short format, int channels);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  int TakeSourceChannel();
  void FreeSourceChannel(Source& s);
  /// Forgets one-shots whose channel has finished or been taken by another sound.
  void PruneOneShots(Source& s) const;
  static bool Sounding(const Channel& c);

  int deviceFrequency_;
  unsigned short deviceFormat_;
  int deviceChannels_;
  std::map<const AudioClip*, Chunk> chunks_;
  std::map<AudioSourceId, Source> sources_;
  std::vector<int> freeSourceChannels_;
  bool channelsExhaustedLogged_ = false;
};

}  // namespace engine
