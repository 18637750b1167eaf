#pragma once
// AudioSystem: the running engine's audio — the back end every source talks to and the
// listeners that hear each source event (the sim prints a trace line per event). It starts
// with the null back end; the window game asks for the audio device with OpenDevice.

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioSystem : public Subsystem {
 public:
  AudioSystem();

  /// The running engine's audio, made on first use. Needs a running Engine.
  static AudioSystem& Get();

  AudioBackend& Backend() { return *backend_; }
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  /// The null back end's record when that back end is in use, else null.
  NullAudioBackend* Null() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

  /// Opens the audio device through SDL2_mixer and plays through it from now on. When the
  /// device cannot be opened the reason is logged (once per engine) and the null back end
  /// stays; returns whether the device is open.
  bool OpenDevice();
  bool DeviceOpen() const { return deviceOpen_; }

  /// Called with every source event, before the back end gets it.
  Event<const AudioEvent&>& OnEvent() { return onEvent_; }

 private:
  std::unique_ptr<AudioBackend> backend_;
  Event<const AudioEvent&> onEvent_;
  bool deviceOpen_ = false;
  bool deviceFailureLogged_ = false;
};

}  // namespace engine
