/*
 * Holds one back end at a time, never null, so that callers can use Backend() without a check.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem& AudioSystem::Get() { return Engine::Get().GetOrAddSubsystem<AudioSystem>(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // An installed back end does not count as the device, so a later OpenDevice tries to replace it.
  deviceOpen_ = false;
}

bool AudioSystem::OpenDevice() {
  if (deviceOpen_) return true;
  std::string error;
  std::unique_ptr<SdlMixerBackend> device = SdlMixerBackend::Open(error);
  if (!device) {
    // Only the warning is limited to once; a later call still tries the device.
    if (!deviceFailureLogged_) Log::Warningf("audio device not opened, playing without sound: {}", error);
    deviceFailureLogged_ = true;
    return false;
  }
  backend_ = std::move(device);
  deviceOpen_ = true;
  return true;
}

}  // namespace engine
