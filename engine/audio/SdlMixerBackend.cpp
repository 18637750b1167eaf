/*
 * Turns source events into SDL2_mixer calls. Play and PlayOneShot first get a converted chunk from
 * ChunkFor, then pick a channel: a source keeps its own until Stop, Finished or Release hands it
 * back, while a one-shot takes one from the mixer group. What each source holds is kept in
 * sources_, and the later calls look it up there by id. Since mixer channels are reused, a
 * remembered one-shot is checked against the chunk now on its channel before it is touched.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AlsaMessages.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kDeviceFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceBufferSamples = 1024;
// Channels 0 .. kSourceChannels-1 are handed to playing sources, the rest play one-shots.
constexpr int kSourceChannels = 32;
constexpr int kOneShotChannels = 32;
constexpr int kOneShotGroup = 1;
constexpr int kLoopForever = -1;

// Clamps first, so a volume outside 0..1 cannot leave the mixer's range; with MIX_MAX_VOLUME at
// 128, 0.5 gives 64 and 1.7 gives 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
  RouteAlsaMessagesToLog();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kDeviceFrequency, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferSamples) != 0) {
    error = Mix_GetError();
    // Balances the successful init above; the error text is taken first because later SDL calls
    // may replace it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may have opened with another rate or channel count than requested, and ChunkFor
  // must convert to what is really in use.
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kSourceChannels + kOneShotChannels);
  Mix_ReserveChannels(kSourceChannels);
  // The range is inclusive: with 32 and 32 the group holds channels 32 to 63.
  Mix_GroupChannels(kSourceChannels, kSourceChannels + kOneShotChannels - 1, kOneShotGroup);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(frequency, format, channels));
}

SdlMixerBackend::SdlMixerBackend(int frequency, unsigned short format, int channels)
    : deviceFrequency_(frequency), deviceFormat_(format), deviceChannels_(channels) {
  // Pushed from high to low because TakeSourceChannel pops from the back, so channel 0 goes out
  // first.
  for (int c = kSourceChannels - 1; c >= 0; --c) freeSourceChannels_.push_back(c);
}

SdlMixerBackend::~SdlMixerBackend() {
  // Playback has to end before the chunks go, since the mixer reads their sample buffers while it
  // plays. Mix_FreeChunk frees only the chunk's own struct here; the samples belong to the vectors
  // in chunks_, which are destroyed after this body.
  Mix_HaltChannel(-1);
  for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Gives the cached chunk of a clip, converting it on the first request, or null when there is no
// clip, it has no samples or no conversion exists. Entries stay until the destructor, and each
// holds its clip, so the address used as key cannot come to mean a different clip.
Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return nullptr;
  auto found = chunks_.find(clip.get());
  if (found != chunks_.end()) return found->second.chunk;
  const std::vector<int16_t>& samples = clip->data();  // decoded on its first play
  if (samples.empty()) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->frequency(), deviceFormat_, static_cast<Uint8>(deviceChannels_),
                        deviceFrequency_) < 0) {
    Log::Errorf("audio clip \"{}\" cannot be converted for the audio device: {}", clip->name(), SDL_GetError());
    return nullptr;
  }
  Chunk& c = chunks_[clip.get()];
  c.clip = clip;
  const int bytes = static_cast<int>(samples.size() * sizeof(int16_t));
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input. A 22050 Hz mono clip, for instance, grows about fourfold on its way to 44100
  // Hz stereo of the same sample format.
  c.buffer.resize(size_t(bytes) * size_t(std::max(cvt.len_mult, 1)));
  std::memcpy(c.buffer.data(), samples.data(), size_t(bytes));
  cvt.buf = c.buffer.data();
  cvt.len = bytes;
  int converted = bytes;
  if (cvt.needed && SDL_ConvertAudio(&cvt) == 0) converted = cvt.len_cvt;
  c.buffer.resize(size_t(converted));
  // The mixer keeps this pointer instead of copying the samples, so the buffer must not be resized
  // again. The shrink above does not reallocate, and map entries stay where they are when others
  // are added.
  c.chunk = Mix_QuickLoad_RAW(c.buffer.data(), static_cast<Uint32>(c.buffer.size()));
  return c.chunk;
}

// Gives -1 when all source channels are taken, which Play treats as silence; the source then tries
// again on its next Play. The warning appears once per back end.
int SdlMixerBackend::TakeSourceChannel() {
  if (freeSourceChannels_.empty()) {
    if (!channelsExhaustedLogged_)
      Log::Warningf("more than {} audio sources play at once; the rest stay silent", kSourceChannels);
    channelsExhaustedLogged_ = true;
    return -1;
  }
  int c = freeSourceChannels_.back();
  freeSourceChannels_.pop_back();
  return c;
}

void SdlMixerBackend::FreeSourceChannel(Source& s) {
  // The channel is not halted: the device may still be playing the last few milliseconds.
  if (s.own.channel >= 0) freeSourceChannels_.push_back(s.own.channel);
  s.own = {};
}

// Mix_Playing also counts a paused channel as playing, hence the separate Mix_Paused test.
bool SdlMixerBackend::Sounding(const Channel& c) {
  return c.channel >= 0 && Mix_Playing(c.channel) && !Mix_Paused(c.channel) && Mix_GetChunk(c.channel) == c.chunk;
}

void SdlMixerBackend::PruneOneShots(Source& s) const {
  // Paused one-shots still count as playing and so stay listed, which lets UnPause find them
  // again.
  std::erase_if(s.oneShots,
                [](const Channel& c) { return !Mix_Playing(c.channel) || Mix_GetChunk(c.channel) != c.chunk; });
}

void SdlMixerBackend::Play(const AudioEvent& e, const std::shared_ptr<const AudioClip>& clip, float volume) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  Source& s = sources_[e.source];
  // A source that plays again reuses its channel, and Mix_PlayChannel replaces what was on it.
  if (s.own.channel < 0) s.own.channel = TakeSourceChannel();
  if (s.own.channel < 0) return;
  s.own.chunk = chunk;
  s.loop = e.loop;
  // Volume belongs to the channel and outlasts the sound, so a previous user's setting has to be
  // overwritten.
  Mix_Volume(s.own.channel, MixerVolume(volume));
  Mix_PlayChannel(s.own.channel, chunk, e.loop ? kLoopForever : 0);
}

void SdlMixerBackend::PlayOneShot(const AudioEvent& e, const std::shared_ptr<const AudioClip>& clip, float volume) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  int channel = Mix_GroupAvailable(kOneShotGroup);
  // With every one-shot channel busy, the one playing longest is cut off for the new sound; its
  // former owner drops it at the next prune if the chunk differs.
  if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);
  if (channel < 0) return;
  Source& s = sources_[e.source];
  PruneOneShots(s);
  Mix_Volume(channel, MixerVolume(volume));
  Mix_PlayChannel(channel, chunk, 0);
  s.oneShots.push_back({channel, chunk});
}

void SdlMixerBackend::Pause(const AudioEvent& e) {
  auto it = sources_.find(e.source);
  if (it == sources_.end()) return;
  Source& s = it->second;
  if (s.own.channel >= 0) Mix_Pause(s.own.channel);
  // Pruning comes first so that a channel since taken over by a different sound is not paused
  // along with this source.
  PruneOneShots(s);
  for (const Channel& c : s.oneShots) Mix_Pause(c.channel);
}

void SdlMixerBackend::UnPause(const AudioEvent& e) {
  auto it = sources_.find(e.source);
  if (it == sources_.end()) return;
  Source& s = it->second;
  if (s.own.channel >= 0) Mix_Resume(s.own.channel);
  PruneOneShots(s);
  for (const Channel& c : s.oneShots) Mix_Resume(c.channel);
}

void SdlMixerBackend::Stop(const AudioEvent& e) {
  auto it = sources_.find(e.source);
  if (it == sources_.end()) return;
  Source& s = it->second;
  // Halt before FreeSourceChannel, which resets the channel number to -1.
  if (s.own.channel >= 0) Mix_HaltChannel(s.own.channel);
  FreeSourceChannel(s);
  PruneOneShots(s);
  for (const Channel& c : s.oneShots) Mix_HaltChannel(c.channel);
  s.oneShots.clear();
}

void SdlMixerBackend::SetVolume(AudioSourceId source, float volume) {
  auto it = sources_.find(source);
  // Reaches the source's own channel only; one-shots keep the volume they started with.
  if (it != sources_.end() && it->second.own.channel >= 0) Mix_Volume(it->second.own.channel, MixerVolume(volume));
}

void SdlMixerBackend::SetLoop(AudioSourceId source, bool loop) {
  auto it = sources_.find(source);
  if (it == sources_.end() || it->second.loop == loop) return;
  Source& s = it->second;
  s.loop = loop;
  if (s.own.channel < 0 || !s.own.chunk || !Mix_Playing(s.own.channel)) return;
  // Mix_PlayChannel starts the channel unpaused, so a paused source has to be paused again after
  // the restart.
  const bool paused = Mix_Paused(s.own.channel);
  Mix_PlayChannel(s.own.channel, s.own.chunk, loop ? kLoopForever : 0);
  if (paused) Mix_Pause(s.own.channel);
}

void SdlMixerBackend::Finished(AudioSourceId source) {
  auto it = sources_.find(source);
  // Only the source's own channel goes back; its one-shots may still be sounding and stay listed.
  if (it != sources_.end()) FreeSourceChannel(it->second);
}

void SdlMixerBackend::Release(AudioSourceId source) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  // Stop reads only the source id of this event and leaves the map entry in place, so `it` is
  // still valid for the erase.
  Stop(AudioEvent{AudioEventKind::Stop, source, {}, {}, false});
  sources_.erase(it);
}

bool SdlMixerBackend::IsSounding(AudioSourceId source) const {
  auto it = sources_.find(source);
  return it != sources_.end() && Sounding(it->second.own);
}

bool SdlMixerBackend::IsOneShotSounding(AudioSourceId source) const {
  auto it = sources_.find(source);
  if (it == sources_.end()) return false;
  return std::any_of(it->second.oneShots.begin(), it->second.oneShots.end(),
                     [](const Channel& c) { return Sounding(c); });
}

}  // namespace engine
