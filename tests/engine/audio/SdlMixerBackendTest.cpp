// The device back end, on SDL's dummy audio driver so it runs on machines without sound.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

constexpr int kClipRate = 22050;  // not the device's rate: the clip is converted

// A square wave that changes sign every 50 samples: samples 0 to 49 are -8000, 50 to 99 are 8000.
// One period is 100 samples, about 220 Hz at this rate.
std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds) {
  std::vector<int16_t> s(size_t(seconds * kClipRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t((i / 50) % 2 ? 8000 : -8000);
  return std::make_shared<AudioClip>(name, kClipRate, std::move(s));
}

class DeviceTest : public ::testing::Test {
 protected:
  // Must come before OpenDevice, because SDL reads this variable when it starts its audio. The
  // final 1 replaces a value already set in the environment.
  void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  // Runs even when an ASSERT has ended the test body, so the chosen driver does not reach the next
  // test.
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(DeviceTest, SourcesPlayPauseAndStopOnTheirChannels) {
  UseDriver("dummy");
  Engine engine;
  AudioSystem& audio = AudioSystem::Get();
  ASSERT_TRUE(audio.OpenDevice());
  // Backend() returns the general type; the cast gives null if the device back end did not take
  // over.
  auto* device = dynamic_cast<SdlMixerBackend*>(&audio.Backend());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(audio.Null(), nullptr);

  auto* music = GameObject::Create("SoundController")->AddComponent<AudioSource>();
  music->clip = Tone("BGM", 2.0f);
  // Looping keeps the clip from running out while the steps below check it.
  music->loop = true;
  auto* sfx = GameObject::Create("Enermy")->AddComponent<AudioSource>();

  music->Play();
  EXPECT_TRUE(device->IsSounding(music->id()));
  music->Pause();
  EXPECT_FALSE(device->IsSounding(music->id()));
  music->UnPause();
  EXPECT_TRUE(device->IsSounding(music->id()));

  // This source has no clip of its own, so the one-shot's sound can't be mistaken for it. The
  // device answers for the two separately, by the same source id.
  sfx->PlayOneShot(Tone("Scan_SFX", 1.0f));
  EXPECT_TRUE(device->IsOneShotSounding(sfx->id()));
  EXPECT_FALSE(device->IsSounding(sfx->id())) << "a one-shot is not the source's own clip";
  sfx->Stop();
  EXPECT_FALSE(device->IsOneShotSounding(sfx->id())) << "Stop reaches the one-shots";

  music->volume = 0.3f;
  music->mute = true;
  // A frame passes with the new volume and mute set; muting must silence the source without
  // counting as a stop.
  engine.Frame(0.1f);
  EXPECT_TRUE(device->IsSounding(music->id())) << "muted, still playing";
  music->Stop();
  EXPECT_FALSE(device->IsSounding(music->id()));
}

TEST_F(DeviceTest, AnUnopenableDeviceIsLoggedOnceAndTheNullBackEndStays) {
  UseDriver("no_such_audio_driver");
  Engine engine;
  AudioSystem& audio = AudioSystem::Get();
  LogCapture cap;
  EXPECT_FALSE(audio.OpenDevice());
  // The second attempt fails as well but must add no second log line.
  EXPECT_FALSE(audio.OpenDevice());
  EXPECT_FALSE(audio.DeviceOpen());
  EXPECT_EQ(cap.Count("audio device not opened"), 1);
  // An ASSERT, because the record is read through this pointer below.
  ASSERT_NE(audio.Null(), nullptr);

  auto* s = GameObject::Create("Cat")->AddComponent<AudioSource>();
  s->clip = Tone("happyhappy", 1.0f);
  s->Play();
  ASSERT_EQ(audio.Null()->Events().size(), 1u) << "the game goes on, recorded";
  EXPECT_TRUE(s->isPlaying());
}

}  // namespace
}  // namespace engine::test
