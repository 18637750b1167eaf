/*
 * Drives an audio source through real engine frames and checks it from two sides: its own state,
 * such as isPlaying and time, and the events the audio system keeps in order. The fixture puts a
 * source with a one-second clip on an object named "Cat" and runs one frame, so each test begins
 * with a silent source and an empty record. A test then calls the source, steps time with Frames
 * where the clock matters, and compares the record with the list it expects. Calls that must leave
 * no event are checked through the log instead.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::test {
namespace {

constexpr float kDt = 0.25f;  // exact in binary, so clip ends fall on known frames
constexpr int kClipRate = 100;

// The sample count is the length times kClipRate, cut to a whole number: 0.5 s gives 50 samples,
// and 1 s gives 100, which is four frames of kDt.
std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
  return std::make_shared<AudioClip>(name, kClipRate, std::vector<int16_t>(size_t(seconds * kClipRate), 1));
}

// The source id is not among these fields, because it is not known when a table is written; the
// first test checks it separately.
struct Expected {
  AudioEventKind kind;
  const char* object;
  const char* clip;
  bool loop;
};

// A template, because the record is a deque while a listener in a test collects a vector; it needs
// only size() and indexing.
template <class Record>
void ExpectEvents(const Record& got, const std::vector<Expected>& want) {
  // Stops this helper when the lengths differ, so the loop can't index past the end of got. The
  // calling test still goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].kind, want[i].kind) << i;
    EXPECT_EQ(got[i].object, want[i].object) << i;
    EXPECT_EQ(got[i].clip, want[i].clip) << i;
    EXPECT_EQ(got[i].loop, want[i].loop) << i;
  }
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = GameObject::Create("Cat")->AddComponent<AudioSource>();
    source_->clip = Clip("happyhappy", 1.0f);
    // This frame must leave no event behind, since the tests compare the whole record, beginning
    // with their own first call.
    engine_.Frame(kDt);
  }
  const std::deque<AudioEvent>& Record() { return AudioSystem::Get().Null()->Events(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(kDt);
  }

  Engine engine_;
  // A borrowed pointer: the fixture never deletes it.
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, EveryCallIsRecordedWithObjectClipLoopAndKind) {
  std::vector<AudioEvent> heard;
  AudioSystem::Get().OnEvent().Add([&](const AudioEvent& e) { heard.push_back(e); });
  auto tap = Clip("10_ButtonTap", 0.1f);

  // The flag belongs to the source and not to a clip, so even the one-shot's event below carries
  // true.
  source_->loop = true;
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  source_->UnPause();
  EXPECT_TRUE(source_->isPlaying());
  source_->PlayOneShot(tap);
  EXPECT_TRUE(source_->isPlaying()) << "a one-shot plays over the clip";
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());

  // Stop names "happyhappy" although the tap was played last: a one-shot does not replace the
  // source's own clip.
  const std::vector<Expected> want = {
      {AudioEventKind::Play, "Cat", "happyhappy", true},    {AudioEventKind::Pause, "Cat", "happyhappy", true},
      {AudioEventKind::UnPause, "Cat", "happyhappy", true}, {AudioEventKind::OneShot, "Cat", "10_ButtonTap", true},
      {AudioEventKind::Stop, "Cat", "happyhappy", true},
  };
  ExpectEvents(Record(), want);
  ExpectEvents(heard, want);
  for (const AudioEvent& e : heard) EXPECT_EQ(e.source, source_->id());
  EXPECT_STREQ(AudioEventKindName(AudioEventKind::OneShot), "one_shot");
  EXPECT_STREQ(AudioEventKindName(AudioEventKind::UnPause), "unpause");
}

TEST_F(AudioSourceTest, ANonLoopingClipEndsAfterItsLengthOfUnscaledTimeALoopingOneNever) {
  struct Case {
    bool loop;
    float timeScale;
  };
  // Each case walks the same clock: 3 frames make 0.75 s, a fourth makes 1 s, and 20 more make 6
  // s. A time scale of 0 must give the same results as 1, which shows that the clip runs on
  // unscaled time.
  for (const Case c : {Case{false, 1.0f}, Case{false, 0.0f}, Case{true, 1.0f}, Case{true, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " time scale " << c.timeScale);
    Time::timeScale = c.timeScale;
    source_->loop = c.loop;
    source_->Play();
    Frames(3);
    EXPECT_TRUE(source_->isPlaying()) << "0.75 s into a 1 s clip";
    EXPECT_FLOAT_EQ(source_->time(), 0.75f);
    Frames(1);
    // Comparing with c.loop covers both outcomes: a looping source still plays, the other has
    // ended.
    EXPECT_EQ(source_->isPlaying(), c.loop) << "1 s in";
    Frames(20);
    EXPECT_EQ(source_->isPlaying(), c.loop) << "6 s in";
    // Silences the looping cases, so that the next one does not begin over a playing clip.
    source_->Stop();
  }
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayStartsAgain) {
  source_->Play();
  Frames(2);
  source_->Pause();
  // Five seconds, far more than the clip has left, so a clock that ran on during the pause would
  // show in the time below.
  Frames(20);
  EXPECT_FLOAT_EQ(source_->time(), 0.5f) << "held while paused";
  source_->UnPause();
  Frames(1);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_FLOAT_EQ(source_->time(), 0.75f);
  // Called at 0.75 s while still playing. If it carried on from there, the first of the next three
  // frames would end the clip; from the beginning, the third frame only reaches 0.75 s and the
  // fourth ends it.
  source_->Play();
  Frames(3);
  EXPECT_TRUE(source_->isPlaying()) << "Play starts the clip from its beginning";
  Frames(1);
  EXPECT_FALSE(source_->isPlaying());
}

// Covers both ways of being disabled, an inactive object and a disabled component. Play is tried
// under each, hence the count of 2, and PlayOneShot only under the first, hence 1.
TEST_F(AudioSourceTest, ADisabledSourcePlaysNothingAndSaysSo) {
  LogCapture cap;
  source_->gameObject()->SetActive(false);
  source_->Play();
  source_->PlayOneShot(Clip("unlock", 0.5f));
  source_->gameObject()->SetActive(true);
  source_->SetEnabled(false);
  source_->Play();
  source_->SetEnabled(true);
  source_->PlayOneShot(nullptr);
  // The source is enabled again here, so this last Play is turned away for its missing clip and
  // does not add to the count of 2.
  source_->clip = nullptr;
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(Record().empty());
  EXPECT_EQ(cap.Count("Play on the disabled audio source of \"Cat\" ignored"), 2);
  EXPECT_EQ(cap.Count("PlayOneShot on the disabled audio source of \"Cat\" ignored"), 1);
  EXPECT_EQ(cap.Count("PlayOneShot without a clip"), 1);
}

// The stop goes through the record like a direct call to Stop, and waking the object again does
// not resume the clip.
TEST_F(AudioSourceTest, DeactivatingAPlayingSourceStopsIt) {
  source_->loop = true;
  source_->Play();
  source_->gameObject()->SetActive(false);
  EXPECT_FALSE(source_->isPlaying());
  source_->gameObject()->SetActive(true);
  EXPECT_FALSE(source_->isPlaying()) << "not played on awake";
  ExpectEvents(Record(),
               {{AudioEventKind::Play, "Cat", "happyhappy", true}, {AudioEventKind::Stop, "Cat", "happyhappy", true}});
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceWakes) {
  GameObject* bird = GameObject::Create("Bird");
  // The object sleeps while the component is added, so the clip and playOnAwake are already set
  // when it first wakes.
  bird->SetActive(false);
  auto* s = bird->AddComponent<AudioSource>();
  s->clip = Clip("Bird_flying_away_SFX", 0.5f);
  s->playOnAwake = true;
  bird->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  bird->SetActive(false);
  bird->SetActive(true);
  // No frame runs in this test, so both plays and the stop between them happen inside SetActive
  // itself.
  ExpectEvents(Record(), {{AudioEventKind::Play, "Bird", "Bird_flying_away_SFX", false},
                          {AudioEventKind::Stop, "Bird", "Bird_flying_away_SFX", false},
                          {AudioEventKind::Play, "Bird", "Bird_flying_away_SFX", false}});
}

TEST_F(AudioSourceTest, TheHeadlessRecordKeepsOnlyTheLatest256Events) {
  source_->loop = false;
  for (int i = 0; i < 300; ++i) {
    source_->clip = Clip("play " + std::to_string(i), 0.5f);
    // Each Play cuts into the clip before it and adds just one event, with no Stop. So 300 events
    // are made, the first 44 (0 to 43) drop out, and "play 44" is the oldest one left.
    source_->Play();
  }
  ASSERT_EQ(Record().size(), 256u);
  EXPECT_EQ(Record().front().clip, "play 44");
  EXPECT_EQ(Record().back().clip, "play 299");
}

TEST_F(AudioSourceTest, ACopyIsANewSilentSourceWithTheSameSettings) {
  source_->loop = true;
  source_->volume = 0.5f;
  source_->Play();
  GameObject* copy = Instantiate(source_->gameObject());
  auto* s = copy->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->id(), source_->id());
  EXPECT_FALSE(s->isPlaying());
  // Compares pointers: the copy shares the clip and does not duplicate its samples.
  EXPECT_EQ(s->clip, source_->clip);
  EXPECT_TRUE(s->loop);
  EXPECT_FLOAT_EQ(s->volume, 0.5f);
}

}  // namespace
}  // namespace engine::test
