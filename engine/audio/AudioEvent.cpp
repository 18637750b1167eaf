/*
 * Gives each audio event kind its fixed text.
 */
#include "engine/audio/AudioEvent.h"

namespace engine {

const char* AudioEventKindName(AudioEventKind kind) {
  switch (kind) {
    case AudioEventKind::Play: return "play";
    case AudioEventKind::Pause: return "pause";
    case AudioEventKind::UnPause: return "unpause";
    case AudioEventKind::Stop: return "stop";
    case AudioEventKind::OneShot: return "one_shot";
  }
  // Reached only for a value that matches none of the enumerators above.
  return "?";
}

}  // namespace engine
