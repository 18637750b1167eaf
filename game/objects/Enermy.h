#pragma once
// Enermy: the watcher the cat must not be seen by. It stands still while the road moves past,
// and follows the level's look schedule keyed to the distance run: at each row it winds up,
// turns, and then looks with growing cones for some seconds, feints, or starts sweeping its cone
// back and forth for the rest of the level. It frames a look with "found" / "not_found" and wears
// the head and accessory chosen in the collection.
//
// The schedule is a routine hosted by the watcher (StartEnemyAttack), so OnDisableObject stops
// it; the sweep runs in the physics step, on its own once the schedule has started it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/data/GameEnums.h"
#include "game/objects/NPC.h"

namespace game {

class FieldOfView;
class GameplayController;

class Enermy : public NPC {
  ENGINE_COMPONENT(Enermy)

  /// Points of the sweep path: a half circle, one segment per kSweepSegmentSeconds.
  static constexpr int kSweepPoints = 19;
  static constexpr float kSweepSegmentSeconds = 0.1f;
  /// Every cone starts a timed look (and its marker) turned this way: the marker sprite is drawn
  /// for a cone starting at kLookStartAngle, so its rotation is the cone's angle minus that.
  static constexpr float kLookStartAngle = -65.0f;
  static constexpr float kMarkerAngleOffset = 65.0f;
  /// The turn ("start_3") lasts this long before a look or a sweep begins.
  static constexpr float kTurnSeconds = 1.0f;
  /// The wind-up's last second belongs to "start_1"/"start_2" before the turn.
  static constexpr float kWindUpLeadSeconds = 1.0f;
  /// The scan sound starts this long after the turn, in unscaled time.
  static constexpr float kScanSoundDelay = 0.75f;
  /// Growth of every cone per physics step during a timed look.
  static constexpr float kLookGrowthPerStep = 0.2f;
  /// Growth of the first cone per physics step while a sweep opens, for kSweepOpenSeconds.
  static constexpr float kSweepGrowthPerStep = 0.5f;
  static constexpr float kSweepOpenSeconds = 1.0f;
  /// Where the second eye starts a sweep, and how far it drifts per degree-second of turn.
  static constexpr engine::Vec3 kSweepEyeStart{-0.4f, 0, 0};
  static constexpr float kEyeDriftFactor = 0.4f;
  static constexpr float kSweepPause = 2.0f;
  /// Delay of the fail popup after "found", and of hiding the preview sparkle, in unscaled time.
  static constexpr float kFoundPopupDelay = 1.0f;
  static constexpr float kSkinVfxSeconds = 1.0f;
  static constexpr const char* kCustomSkinName = "custom_skin";
  static constexpr std::string_view kIconPrefix = "icon_";

  engine::Ref<engine::Transform> leftEye;
  engine::Ref<engine::Transform> rightEye;
  engine::Ref<engine::SkeletonAnimation> anim;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::ParticleSystem> unlockSkinVfx;
  float minAngleRotate = -110.0f;
  float maxAngleRotate = -20.0f;
  engine::Vec3 minOriginPos{1.685f, 4.54f, -0.02f};
  engine::Vec3 maxOriginPos{-1.685f, 4.54f, -0.02f};
  std::array<engine::Vec3, kSweepPoints> originPoses{};
  std::array<engine::Vec3, kSweepPoints> startOriginPos{{
      {1.685f, 4.54f, -0.02f},  {1.65f, 4.83f, -0.02f},  {1.575f, 5.11f, -0.02f},  {1.45f, 5.375f, -0.02f},
      {1.285f, 5.62f, -0.02f},  {1.08f, 5.82f, -0.02f},  {0.845f, 6.0f, -0.02f},   {0.575f, 6.11f, -0.02f},
      {0.295f, 6.2f, -0.02f},   {0.0f, 6.22f, -0.02f},   {-0.295f, 6.2f, -0.02f},  {-0.575f, 6.11f, -0.02f},
      {-0.845f, 6.0f, -0.02f},  {-1.08f, 5.82f, -0.02f}, {-1.285f, 5.62f, -0.02f}, {-1.45f, 5.375f, -0.02f},
      {-1.575f, 5.11f, -0.02f}, {-1.65f, 4.83f, -0.02f}, {-1.685f, 4.54f, -0.02f},
  }};
  bool isScanning = false;
  bool scanLoop = false;
  float scanTime = 0;
  float fixedScanTime = 1.8f;
  float rotateSpeed = 0;
  float scanCooldownTime = kSweepPause;
  float lerpTime = 0;
  bool scanCooldown = false;
  engine::Vec3 startOrigin{};
  engine::Vec3 targetOrigin{};
  float curLvDistanceTraveled = 0;
  /// Where a sweep caught the cat, counted from curLvDistanceTraveled; every trigger distance
  /// of the next schedule is shifted by it. A timed look sets it back to 0.
  float distanceDetected = 0;

  /// A sweep row's wind-up begins: the first-time hint's moment.
  engine::Event<> onSweepComing;

  /// The look schedule of level `level` (the Halloween level being played in Halloween mode),
  /// each trigger distance counted from `curDistanceTraveled`. The caller hosts the routine.
  engine::Routine EnermyAttack(int32_t level, float curDistanceTraveled);
  /// Starts EnermyAttack hosted by the watcher, so OnDisableObject stops it.
  void StartEnemyAttack(int32_t level, float curDistanceTraveled);
  /// Sets `name` on track 0; the second eye shows only during "scan".
  void SetAnimation(std::string_view name, bool loop);
  /// Composes "custom_skin" from `skinName` and the other saved part and wears it; saves the
  /// choice, or previews it with the sparkle when `isSaveSkin` is false.
  void CreateEnermySkin(std::string_view skinName, ItemType type, bool isSaveSkin);
  void SetSkin(std::string_view skinName);
  /// Playback speed of the body; 0 freezes it, and a timed look waits until it is 1 again.
  void SetTimeScaleAnim(float timeScale);
  void PauseAudioSource();
  void ResumAudioSource();

  void OnAction() override {}
  void OnInit() override {}
  /// Pauses the scan sound and stops every routine the watcher hosts.
  void OnDisableObject() override;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  /// `name` with every "icon_" taken out: the collection's icon names wear the skeleton's skins.
  static std::string WithoutIconPrefix(std::string_view name);

 private:
  // The steps of one schedule row. After each, the schedule ends if the cat has been caught.
  /// "start_1" (then "start_2"), held for the row's wind-up less the turn's second.
  engine::Routine WindUp(float w);
  /// "start_3": the cones come out short and turned to the road; the scan sound follows.
  void Turn(bool withScanSound);
  /// A look of `s` seconds with growing cones, ending in "not_found" when the cat stayed hidden.
  engine::Routine TimedLook(float s);
  /// The turn was a feint: the watcher looks away again at once.
  void Feint();
  /// The first cone opens at the right end of the sweep path; the sweep then runs on its own.
  engine::Routine OpenSweep();
  void OnAnimationComplete(const std::string& name);
  /// The fail popup of the current mode, a second after "found".
  void AfterFound();
  /// One physics step of the continuous sweep.
  void SweepStep();
  void PlaceConesForLook();
  float DistanceTraveled() const;
  FieldOfView* FirstCone() const;
  const std::vector<engine::Ref<FieldOfView>>& Cones() const;
  /// The time of `steps` physics steps. The watcher's timers count steps rather than add up
  /// float seconds, which would drift by a step: a 3 s look lasts exactly 150 steps of 0.02 s
  /// and a 1.8 s sweep exactly 90.
  static float StepsToSeconds(int steps);
  /// The physics steps a look of `seconds` lasts: seconds / step length, a partial step counted
  /// whole.
  static int StepsOf(float seconds);
  /// How far above a whole number a quotient of step lengths may fall and still count as it.
  static constexpr float kStepRoundingTolerance = 1e-3f;

  int sweepSteps_ = 0;  ///< steps into the current sweep (scanTime, lerpTime)
  int pauseSteps_ = 0;  ///< steps into the current pause between sweeps (scanCooldownTime)
};

}  // namespace game
