#pragma once
// The sound library that SDL loads on Linux prints its own complaints to stderr (eight lines on
// a machine without a sound card) before SDL reports the failure we already log as a warning.
// Those lines belong in the log at debug level, where --verbose and the trace see them.

namespace engine {

/// Points the sound library's messages at the log, when that library is on the machine; call it
/// before SDL opens the audio device. Does nothing elsewhere.
void RouteAlsaMessagesToLog();

}  // namespace engine
