/*
 * Drives the watcher's skin, its animations and its two ways of looking. StartEnemyAttack hosts
 * EnermyAttack, which for each row waits for a run distance, awaits WindUp, calls Turn and then
 * picks TimedLook, Feint or OpenSweep. OpenSweep raises isScanning and scanLoop, after which
 * FixedUpdate moves the cone through SweepStep without the schedule. The steps ask the
 * controller's HasDetected after their waits and stop on a catch. A sweep's catch point stays in
 * distanceDetected and shifts the triggers of the next schedule.
 */
#include "game/objects/Enermy.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/FieldOfView.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/platform/FirebaseController.h"
#include "game/platform/SoundController.h"

namespace game {

namespace {
// Cones() returns a reference, so its empty answer has to be an object that outlives the call.
const std::vector<engine::Ref<FieldOfView>> kNoCones;
}  // namespace

std::string Enermy::WithoutIconPrefix(std::string_view name) {
  std::string out(name);
  // The search resumes at the erased spot, so a repeated prefix goes too: "icon_icon_cat" becomes
  // "icon_cat", then "cat".
  for (size_t at = out.find(kIconPrefix); at != std::string::npos; at = out.find(kIconPrefix, at))
    out.erase(at, kIconPrefix.size());
  return out;
}

void Enermy::Awake() {
  unlockSkinVfx = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
  if (unlockSkinVfx) unlockSkinVfx->gameObject()->SetActive(false);
  anim = GetComponent<engine::SkeletonAnimation>();
  if (anim) anim->OnComplete([this](const engine::TrackEntry& entry) { OnAnimationComplete(entry.Name()); });
  audioSource = GetComponent<engine::AudioSource>();
}

void Enermy::Start() {
  DataManager* dm = DataManager::Instance();
  if (dm) CreateEnermySkin(dm->Record().ENERMY_HEAD, ItemType::EnermySkin, true);
}

const std::vector<engine::Ref<FieldOfView>>& Enermy::Cones() const {
  GameplayController* gc = GameplayController::Instance();
  return gc ? gc->Cones() : kNoCones;
}

FieldOfView* Enermy::FirstCone() const {
  const auto& cones = Cones();
  return cones.empty() ? nullptr : cones[0].Get();
}

float Enermy::DistanceTraveled() const {
  GameplayController* gc = GameplayController::Instance();
  return gc && gc->Player() ? gc->Player()->DistanceTraveled() : 0.0f;
}

void Enermy::StartEnemyAttack(int32_t level, float curDistanceTraveled) {
  StartCoroutine(EnermyAttack(level, curDistanceTraveled));
}

float Enermy::StepsToSeconds(int steps) { return static_cast<float>(steps) * engine::Time::fixedDeltaTime; }

int Enermy::StepsOf(float seconds) {
  // The quotient of two floats lands a hair either side of a whole number (1.6 / 0.02 gives
  // 80.000008): a look counted by comparing summed step times with its length ran a step long.
  const float steps = seconds / engine::Time::fixedDeltaTime;
  // With a 0.02 s step, 80.000008 less the tolerance rounds up to 80, while 0.05 s gives 2.5 and
  // counts as 3 steps. Zero and negative lengths give 0.
  return std::max(0, static_cast<int>(std::ceil(steps - kStepRoundingTolerance)));
}

void Enermy::PlaceConesForLook() {
  if (FieldOfView* first = FirstCone(); first && leftEye) first->SetOrigin(leftEye->position(), true);
  for (const auto& cone : Cones()) {
    if (!cone) continue;
    // Every cone starts short, not only the first: a cone that kept last look's length would
    // see the whole road the moment the watcher turns.
    cone->SetViewDistance(FieldOfView::kStartViewDistance);
    cone->SetStartAngle(kLookStartAngle);
    if (cone->triangle) cone->triangle->SetLocalEulerAngles({0, 0, 0});
  }
}

engine::Routine Enermy::EnermyAttack(int32_t level, float curDistanceTraveled) {
  curLvDistanceTraveled = curDistanceTraveled;
  DataManager* dm = DataManager::Instance();
  GameplayController* gc = GameplayController::Instance();
  if (!dm || !gc) co_return;
  const Level* data = HalloweenController::IsOn() ? dm->Content().GetHalloweenLevel(dm->Record().hlwLevel)
                                                  : dm->Content().GetLevel(level);
  if (!data) co_return;
  // A copy: the schedule outlives this frame, the table may be reloaded meanwhile.
  const std::vector<std::vector<float>> rows = data->EnermyData();

  for (const std::vector<float>& row : rows) {
    // The content gives three numbers a row; a shorter row winds up and feints.
    const float d = row.empty() ? 0.0f : row[0];
    const float w = row.size() > 1 ? row[1] : 0.0f;
    const float s = row.size() > 2 ? row[2] : 0.0f;
    // A row at 50, in a schedule begun at 100 after a sweep catch 30 into the previous one,
    // triggers at 50 + 30 + 100 = 180. The sum is taken afresh at each check because TimedLook
    // sets distanceDetected to 0, which moves the rows after it back to d + curDistanceTraveled.
    auto trigger = [&] { return d + distanceDetected + curDistanceTraveled; };
    // A row whose trigger was passed during an earlier row is dropped, not played late. A trigger
    // equal to the current distance still runs.
    if (trigger() < DistanceTraveled()) continue;
    co_await engine::Wait::Until([&] { return DistanceTraveled() >= trigger(); });

    if (s < 0) onSweepComing.Invoke();
    co_await WindUp(w);
    // A catch meanwhile (by a look of an earlier schedule still running) ends this one: its
    // animations would cover "found", and the fail popup waits for "found" to end.
    if (gc->HasDetected()) co_return;
    // A third number of 0, or none, makes the row a feint, and a feint turns without the scan
    // sound.
    Turn(row.size() > 2 && s != 0);
    if (s > 0) {
      co_await TimedLook(s);
      if (gc->HasDetected()) co_return;
    } else if (s == 0) {
      Feint();
    } else {
      co_await OpenSweep();
      // A sweep has no end of its own in the schedule, so rows after a negative one are not
      // reached.
      co_return;
    }
  }
}

engine::Routine Enermy::WindUp(float w) {
  SetAnimation("start_1", false);
  // The cue a player reacts to: it sounds at the first frame of the wind-up, a whole lead time
  // before the cones can grow.
  if (audioSource)
    if (SoundController* sound = SoundController::Instance())
      sound->PlayObjectSound(audioSource.Get(), SoundController::WIND_UP, false);
  // The second taken off here is spent in kTurnSeconds after the turn: with w = 2.5 the wait is
  // 1.5 s, and the look opens about 2.5 s after the wind-up began.
  co_await engine::Wait::Seconds(w - kWindUpLeadSeconds);
}

void Enermy::Turn(bool withScanSound) {
  SetAnimation("start_3", false);
  if (withScanSound) {
    engine::Ref<Enermy> self(this);
    engine::Tweens::DelayedCall(kScanSoundDelay, [self] {
      if (self && self->audioSource)
        if (SoundController* sound = SoundController::Instance())
          sound->PlayObjectSound(self->audioSource.Get(), SoundController::SCAN, false);
    });
  }
  PlaceConesForLook();
  // TimedLook raises isScanning too, so scanLoop has to be down by then, or FixedUpdate would
  // sweep the first cone during a timed look.
  scanLoop = false;
  GameplayController::Instance()->SetActiveFovs(true);
}

engine::Routine Enermy::TimedLook(float s) {
  GameplayController* gc = GameplayController::Instance();
  co_await engine::Wait::Seconds(kTurnSeconds);
  if (gc->HasDetected()) co_return;
  SetAnimation("scan", false);
  isScanning = true;
  distanceDetected = 0;
  const int lookLength = StepsOf(s);
  int lookSteps = 0;
  // CheckEnermyScan turning false cuts the look short, and it then ends in "not_found" just like a
  // look of full length.
  while (lookSteps < lookLength && gc->CheckEnermyScan()) {
    co_await engine::Wait::FixedStep();
    // A frozen watcher (the tutorial, a gift box) stops the look until it plays at full speed.
    if (anim && anim->timeScale == 0) co_await engine::Wait::Until([this] { return !anim || anim->timeScale == 1; });
    // Counted after the freeze wait, so time spent frozen does not use up the look.
    ++lookSteps;
    // At 0.02 s a step this asks for 10 units of growth per second.
    for (const auto& cone : Cones())
      if (cone) cone->UpdateViewDistance(kLookGrowthPerStep);
    // A catch leaves before the ending below, so there is no "not_found", no endless score, and
    // the cones are not switched off here.
    if (gc->HasDetected()) {
      isScanning = false;
      co_return;
    }
  }
  isScanning = false;
  SetAnimation("not_found", false);
  if (gc->Mode() == GameplayMode::Endless) gc->AddEndlessScore();
  if (SoundController* sound = SoundController::Instance()) sound->PlayOneShotClipByName(SoundController::DETECT_NOTHING);
  PauseAudioSource();
  gc->SetActiveFovs(false);
}

void Enermy::Feint() {
  SetAnimation("hide_2", false);
  GameplayController::Instance()->SetActiveFovs(false);
}

engine::Routine Enermy::OpenSweep() {
  co_await engine::Wait::Seconds(kTurnSeconds);
  if (GameplayController::Instance()->HasDetected()) co_return;
  if (FieldOfView* first = FirstCone()) {
    first->SetOrigin(minOriginPos, true);
    first->SetStartAngle(minAngleRotate);
    // At the default start angle the marker turns to -110 + 65 = -45.
    if (first->triangle) first->triangle->SetLocalEulerAngles({0, 0, minAngleRotate + kMarkerAngleOffset});
  }
  if (rightEye) rightEye->SetLocalPosition(kSweepEyeStart);
  SetAnimation("scan", false);
  int openSteps = 0;
  float countdown = kSweepOpenSeconds;
  // At 0.02 s a step this runs 50 times and asks for 25 units of growth in all.
  do {
    co_await engine::Wait::FixedStep();
    if (FieldOfView* cone = FirstCone()) cone->UpdateViewDistance(kSweepGrowthPerStep);
    countdown = kSweepOpenSeconds - StepsToSeconds(++openSteps);
  } while (countdown > 0);
  // No wait stands between the flags and the state below, so SweepStep first runs with all of it
  // set.
  isScanning = true;
  scanLoop = true;
  startOrigin = minOriginPos;
  targetOrigin = maxOriginPos;
  lerpTime = 0;
  scanTime = 0;
  sweepSteps_ = 0;
  // Degrees per physics step, not per second: (-20 + 110) / (1.8 / 0.02) = 90 / 90 = 1.
  // UpdateAngle gets it once a step, so it must not be multiplied by the step time there.
  rotateSpeed = (maxAngleRotate - minAngleRotate) / (fixedScanTime / engine::Time::fixedDeltaTime);
  // SweepStep mirrors originPoses after each pass; copying the unchanged startOriginPos makes a
  // new sweep begin at the path's first point again.
  originPoses = startOriginPos;
}

void Enermy::FixedUpdate() {
  if (scanLoop && isScanning) SweepStep();
}

void Enermy::SweepStep() {
  GameplayController* gc = GameplayController::Instance();
  const float step = engine::Time::fixedDeltaTime;
  if (gc && gc->HasDetected()) {
    gc->SetActiveFovs(false);
    PauseAudioSource();
    // With the flag down FixedUpdate stops calling this method, so the catch distance below is
    // taken once, at the moment of the catch.
    isScanning = false;
    distanceDetected = DistanceTraveled() - curLvDistanceTraveled;
    return;
  }
  if (scanCooldown) {
    scanCooldownTime = kSweepPause - StepsToSeconds(++pauseSteps_);
    // The comparison is strict, so at 0.02 s a step the 2 s pause ends on step 101. That step only
    // clears the pause; the cone moves again on the next one.
    if (scanCooldownTime < 0) {
      scanCooldownTime = kSweepPause;
      pauseSteps_ = 0;
      scanCooldown = false;
    }
    return;
  }
  FieldOfView* cone = FirstCone();
  if (!cone) return;
  cone->UpdateAngle(rotateSpeed);
  if (cone->triangle) cone->triangle->SetLocalEulerAngles({0, 0, cone->GetStartAngle() + kMarkerAngleOffset});
  // The segment and the fraction along it come from one quotient: taken apart (whole part of
  // the quotient, remainder of the time) float rounding can pair segment 9 with a fraction of 1
  // and throw the origin a whole segment ahead for a step.
  const float segments = lerpTime / kSweepSegmentSeconds;
  // At lerpTime 0.25 the quotient is 2.5, so the origin lies halfway between points 2 and 3. The
  // clamp keeps b at 17 or less, so b + 1 stays inside the 19 points.
  const int b = std::clamp(static_cast<int>(segments), 0, kSweepPoints - 2);
  const float f = engine::Clamp01(segments - static_cast<float>(b));
  const engine::Vec3 from = originPoses[static_cast<size_t>(b)];
  const engine::Vec3 to = originPoses[static_cast<size_t>(b + 1)];
  cone->SetOrigin(from + (to - from) * f, false);
  scanTime = lerpTime = StepsToSeconds(++sweepSteps_);
  // At 1 degree a step the eye moves 1 * 0.02 * 0.4 = 0.008, about 0.72 over a pass of 90 steps.
  // The negated rotateSpeed brings it back on the next pass.
  if (rightEye)
    rightEye->SetLocalPosition(rightEye->localPosition() + engine::Vec3{rotateSpeed * step * kEyeDriftFactor, 0, 0});
  if (scanTime < fixedScanTime) return;

  scanTime = 0;
  lerpTime = 0;
  sweepSteps_ = 0;
  scanCooldown = true;
  rotateSpeed = -rotateSpeed;
  if (targetOrigin == minOriginPos) {
    startOrigin = minOriginPos;
    targetOrigin = maxOriginPos;
  } else if (targetOrigin == maxOriginPos) {
    startOrigin = maxOriginPos;
    targetOrigin = minOriginPos;
  }
  // The last step of a pass was interpolated for 1.78 s, short of the end at 1.8 s, so the origin
  // is put exactly on the end point before the pause.
  cone->SetOrigin(startOrigin, false);
  // The path is symmetric about x = 0, so negating x gives the same points in reverse order. The
  // way back can then also be walked from index 0 with lerpTime growing.
  for (engine::Vec3& p : originPoses) p.x = -p.x;
}

void Enermy::SetAnimation(std::string_view name, bool loop) {
  if (anim) anim->AnimationState().SetAnimation(0, name, loop);
  if (rightEye) rightEye->gameObject()->SetActive(name == "scan");
}

void Enermy::OnAnimationComplete(const std::string& name) {
  // "start_2" loops because the wind-up's length differs from row to row; Turn replaces it with
  // "start_3".
  if (name == "start_1") {
    SetAnimation("start_2", true);
  } else if (name == "not_found") {
    SetAnimation("hide", false);
  } else if (name == "found") {
    engine::Ref<Enermy> self(this);
    engine::Tweens::DelayedCall(kFoundPopupDelay, [self] {
      if (self) self->AfterFound();
    });
  }
}

void Enermy::AfterFound() {
  GameplayController* gc = GameplayController::Instance();
  // The fail popup's moment: the interface opens the popup of the mode on this event.
  if (gc) gc->OnAttemptLost();
  if (gc && gc->Player()) gc->Player()->SetActiveCollider(true);
  if (DataManager* dm = DataManager::Instance())
    if (FirebaseController* firebase = FirebaseController::Instance())
      firebase->TrackEvent("level_lose", "level", std::to_string(dm->Record().level));
}

void Enermy::CreateEnermySkin(std::string_view skinName, ItemType type, bool isSaveSkin) {
  DataManager* dm = DataManager::Instance();
  if (!dm || !anim) return;
  const PlayerData& pd = dm->Record();
  // The new part is joined with the saved part of the other kind: trying accessory "icon_hat" over
  // a saved head "icon_cat" composes "hat" and "cat". Both are read before the choice is saved
  // below.
  const std::string parts[] = {
      WithoutIconPrefix(skinName),
      type == ItemType::EnermySkin ? pd.ENERMY_ACC : WithoutIconPrefix(pd.ENERMY_HEAD),
  };
  if (isSaveSkin) {
    const std::string name(skinName);
    if (type != ItemType::EnermyAcc) dm->Rules().WearEnemySkin(name);
    if (type != ItemType::EnermySkin) dm->Rules().WearEnemyAccessory(name);
  } else if (unlockSkinVfx) {
    unlockSkinVfx->gameObject()->SetActive(true);
    unlockSkinVfx->Play();
    engine::Ref<engine::ParticleSystem> vfx = unlockSkinVfx;
    engine::Tweens::DelayedCall(kSkinVfxSeconds, [vfx] {
      if (vfx) vfx->gameObject()->SetActive(false);
    });
  }
  anim->ComposeSkin(kCustomSkinName, parts);
  // The reset keeps whatever the interrupted clip had posed from carrying over into "main".
  anim->AnimationState().ClearTracks();
  anim->Skeleton().SetToSetupPose();
  SetAnimation("main", true);
}

void Enermy::SetSkin(std::string_view skinName) {
  if (anim) anim->SetSkin(WithoutIconPrefix(skinName));
}

void Enermy::SetTimeScaleAnim(float timeScale) {
  if (anim) anim->timeScale = timeScale;
}

void Enermy::PauseAudioSource() {
  if (audioSource) audioSource->Pause();
}

void Enermy::ResumAudioSource() {
  if (audioSource)
    if (SoundController* sound = SoundController::Instance()) sound->PlayObjectSound(audioSource.Get());
}

void Enermy::OnDisableObject() {
  PauseAudioSource();
  StopAllCoroutines();
}

}  // namespace game
