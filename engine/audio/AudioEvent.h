#pragma once
// What an audio source was asked to do, as tests and the sim trace see it.

#include <string>

namespace engine {

using AudioSourceId = int;

enum class AudioEventKind { Play, Pause, UnPause, Stop, OneShot };

/// "play", "pause", "unpause", "stop", "one_shot".
const char* AudioEventKindName(AudioEventKind kind);

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  AudioSourceId source = 0;
  std::string object;  ///< name of the source's game object
  std::string clip;    ///< the clip played (the one-shot's own clip); empty when there is none
  bool loop = false;   ///< the source's loop flag at the time of the call
};

}  // namespace engine
