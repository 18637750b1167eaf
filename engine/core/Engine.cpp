/*
 * Owns the game's objects and subsystems and drives them through each frame. Behaviours sit in one
 * full list and one list per phase, and each stores its own indexes there. Removal nulls a slot,
 * which keeps running loops and the other indexes right, and Compact closes the gaps once the
 * frame's work is done. Starts wait in a queue that is emptied before each fixed step and before
 * Update, while queued destroys wait until rendering is over.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr size_t kReservedObjects = 4096;
constexpr double kStepEpsilon = 1e-9;  // 1/60-second frames must add up to whole 0.02 steps
}  // namespace

// Time and Input are global state, so each new engine resets what the last one left in them.
Engine::Engine() : serial_(nextSerial_++) {
  assert(current_ == nullptr && "only one Engine at a time");
  current_ = this;
  Time::Reset();
  Input::Reset();
  objects_.reserve(kReservedObjects);
  behaviours_.reserve(kReservedObjects);
  for (auto& list : phases_) list.reserve(kReservedObjects);
  pendingStart_.reserve(kReservedObjects);
  startBatch_.reserve(kReservedObjects);
}

// Only roots are passed to DestroyNow, which takes the whole subtree with each. The loop goes by
// index because an OnDestroy may add objects at the end of the list.
Engine::~Engine() {
  // Objects go first (their OnDisable/OnDestroy may still talk to subsystems), then routines'
  // frames, then the subsystems.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (GameObject* go = objects_[i].get(); go && !go->transform()->parent()) DestroyNow(go);
  for (size_t i = 0; i < templates_.size(); ++i)
    if (GameObject* t = templates_[i].get()) DestroyNow(t);
  // A behaviour's destructor stops its routines through Engine::Get(), so current_ and routines_
  // must still be in place while these lists are cleared.
  objects_.clear();
  templates_.clear();
  routines_.Clear();
  subsystems_.clear();
  current_ = nullptr;
}

Engine& Engine::Get() {
  assert(current_ && "no Engine is running");
  return *current_;
}

bool Engine::Exists() { return current_ != nullptr; }

void Engine::AddSubsystem(std::unique_ptr<Subsystem> s) {
  // Appended: the frame may be looping over the list right now. Sorted at the frame's end.
  subsystems_.push_back(std::move(s));
  needsSort_ = true;
  if (!inFrame_) SortSubsystems();
}

void Engine::SortSubsystems() {
  if (!needsSort_) return;
  needsSort_ = false;
  // Stable, so subsystems of equal Order() keep their relative places.
  std::stable_sort(subsystems_.begin(), subsystems_.end(),
                   [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

// May be called from any thread: the function is only stored here, and Frame later runs it on its
// own thread, in posting order.
void Engine::Post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

GameObject* Engine::AddObject(std::unique_ptr<GameObject> go, Transform* parent) {
  GameObject* raw = go.get();
  raw->slot_ = static_cast<int>(objects_.size());
  objects_.push_back(std::move(go));
  // Parented before the refresh, which then finds the object in its place in the tree.
  if (parent) raw->transform()->SetParent(parent, false);
  raw->RefreshActive();
  return raw;
}

void Engine::RegisterBehaviour(Behaviour* b) {
  b->index_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(b);
  for (int p = 0; p < Behaviour::kPhaseCount; ++p) {
    // A copied behaviour brings its original's idle phases along, so it never joins those lists
    // and its phaseIndex_ there stays -1.
    if (b->IsIdleIn(static_cast<Behaviour::Phase>(p))) continue;
    b->phaseIndex_[p] = static_cast<int>(phases_[p].size());
    phases_[p].push_back(b);
  }
}

void Engine::Unregister(Behaviour* b) {
  if (b->index_ >= 0) behaviours_[static_cast<size_t>(b->index_)] = nullptr;
  b->index_ = -1;
  for (int p = 0; p < Behaviour::kPhaseCount; ++p) {
    if (b->phaseIndex_[p] >= 0) phases_[p][static_cast<size_t>(b->phaseIndex_[p])] = nullptr;
    b->phaseIndex_[p] = -1;
  }
  needsCompact_ = true;
}

void Engine::RunPhase(Behaviour::Phase phase) {
  // Indexed by phase, so the order must match Behaviour::Phase. A call through these pointers is
  // virtual and reaches the override.
  static constexpr void (Behaviour::*kCall[Behaviour::kPhaseCount])() = {
      &Behaviour::FixedUpdate, &Behaviour::Update, &Behaviour::LateUpdate};
  std::vector<Behaviour*>& list = phases_[phase];
  // By index: a call may add behaviours (they join at the end).
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    // Checked at each visit: a behaviour switched off earlier in this phase is passed over, and
    // one enabled during it waits for RunStarts.
    if (!b || !b->on_ || !b->started_) continue;
    (b->*kCall[phase])();
    if (!b->IsIdleIn(phase)) continue;
    list[i] = nullptr;
    b->phaseIndex_[phase] = -1;
    needsCompact_ = true;
  }
}

// Leaves out the null slots of objects destroyed since the last Compact.
std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  for (const auto& go : objects_)
    if (go) out.push_back(go.get());
  return out;
}

void Engine::ForEachActiveBehaviour(const std::function<void(Behaviour*)>& fn) {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->on_) fn(b);
}

int Engine::BehaviourCount() const {
  return static_cast<int>(std::count_if(behaviours_.begin(), behaviours_.end(), [](auto* b) { return b; }));
}

// A Start that enables other behaviours refills pendingStart_, not the batch being walked, and the
// outer loop runs those too before returning. A behaviour switched off before its turn is dropped
// here; RefreshState queues it again when it is next enabled. The started_ check keeps one that
// was queued twice from starting twice.
void Engine::RunStarts() {
  while (!pendingStart_.empty()) {
    startBatch_.swap(pendingStart_);
    for (Behaviour* b : startBatch_)
      if (b && b->on_ && !b->started_) {
        b->started_ = true;
        b->Start();
      }
    startBatch_.clear();
  }
}

// How far time has got into the next fixed step: 0.005 left over at a step of 0.02 gives 0.25. The
// negated test also turns away a NaN step.
float Engine::stepShare() const {
  if (!(Time::fixedDeltaTime > 0)) return 0;
  return std::clamp(static_cast<float>(accumulator_ / Time::fixedDeltaTime), 0.0f, 1.0f);
}

void Engine::FixedStep() {
  float frameDelta = Time::deltaTime;
  // Code run within the step reads the step's length from deltaTime; the frame's own value is put
  // back at the end.
  Time::deltaTime = Time::fixedDeltaTime;
  Time::fixedTime += Time::fixedDeltaTime;
  ++Time::fixedStepCount;
  RunStarts();
  // From here to the step's end, each transform that moves remembers where the step found it.
  Transform::steppingNow_ = Time::fixedStepCount;
  RunPhase(Behaviour::kFixedUpdatePhase);
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->FixedStep(Time::fixedDeltaTime);
  routines_.RunFixedStep();
  Transform::steppingNow_ = Transform::kNotStepping;
  Time::deltaTime = frameDelta;
}

void Engine::Frame(float dt) {
  inFrame_ = true;
  ++Time::frameCount;
  Time::unscaledDeltaTime = dt;
  Time::unscaledTime += dt;
  Time::realtimeSinceStartup += dt;
  const float scale = Time::ScaleInEffect();
  // The cap comes before the scale: with a maximum of 0.1 and a scale of 0.5, a frame of 0.5
  // seconds moves game time by 0.05, while the unscaled clocks take the full 0.5.
  float scaled = std::min(dt, Time::maximumDeltaTime) * scale;
  Time::deltaTime = scaled;
  Time::time += scaled;

  {
    std::lock_guard lock(postMutex_);
    // Only the swap happens under the lock. A posted function may call Post itself, which takes
    // the same mutex; its function then runs in the next frame.
    running_.swap(posted_);
  }
  for (auto& fn : running_) fn();
  running_.clear();
  AdvanceAsyncLoads();

  // 1. input
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->PollInput();
  Input::BeginFrame();

  // 2. fixed steps
  if (scale > 0) {
    accumulator_ += scaled;
    // With a step of 0.02, a scaled 0.05 on an empty accumulator runs two steps and leaves about
    // 0.01 for later frames. The epsilon may leave the accumulator a hair below zero, which
    // stepShare clamps to 0.
    while (accumulator_ + kStepEpsilon >= Time::fixedDeltaTime) {
      accumulator_ -= Time::fixedDeltaTime;
      FixedStep();
    }
  }

  // 3. Update, the input routed first
  RunStarts();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->RouteInput();
  RunPhase(Behaviour::kUpdatePhase);

  // 4. routines, 5. tweens
  routines_.RunFrame();
  tweens_.Update(scaled, dt);

  // 6. LateUpdate
  RunPhase(Behaviour::kLateUpdatePhase);

  // 7. render, 8. end of frame
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Render();
  routines_.RunEndOfFrame();

  // 9. destroys, then a scene load asked for during the frame
  FlushDestroys();
  if (!scenes_.pending.empty()) {
    std::string name;
    // Emptied before the load starts, so a request made during it is not mixed up with this one.
    name.swap(scenes_.pending);
    PerformSceneLoad(name);
  }
  Compact();
  SortSubsystems();
  inFrame_ = false;
}

// Goes round until both queues are empty, since an OnDisable or OnDestroy may ask for more.
// Swapping into a local list keeps such requests out of the one being walked.
void Engine::FlushDestroys() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) DestroyComponentNow(c);
    std::vector<GameObject*> gos;
    gos.swap(destroyQueue_);
    for (GameObject* go : gos) DestroyNow(go);
  }
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject();
  if (!go) return;
  // The component may already be gone with its object.
  bool found = false;
  for (const auto& owned : go->components()) found |= owned.get() == c;
  if (!found) return;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    // OnDisable and OnDestroy run while the component is still attached to its object; only then
    // is it unlisted and removed.
    b->RunDestroy();
    Unregister(b);
    std::replace(pendingStart_.begin(), pendingStart_.end(), b, static_cast<Behaviour*>(nullptr));
  }
  go->RemoveComponentNow(c);
}

void Engine::DestroyNow(GameObject* go) {
  // Lifecycle first, over the whole subtree: OnDisable (and routines stopped) then OnDestroy.
  go->destroyPending_ = true;
  go->RefreshActive();
  std::vector<GameObject*> subtree{go};
  // The list grows as it is walked, parents ahead of their children: a root R with children A and
  // B, and C under A, gives R, A, B, C. Walked backwards below, it frees C first and R last.
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* k : subtree[i]->transform()->children()) subtree.push_back(k->gameObject());
  for (GameObject* g : subtree) {
    g->destroyPending_ = true;
    for (size_t i = 0; i < g->components().size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(g->components()[i].get())) {
        b->RunDestroy();
        Unregister(b);
      }
  }
  for (Behaviour*& b : pendingStart_)
    if (b && b->destroyed_) b = nullptr;
  // Then memory, children before parents.
  go->transform()->SetParent(nullptr, false);
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* g = *it;
    std::erase(destroyQueue_, g);
    if (g->isTemplate_) {
      for (auto& t : templates_)
        if (t.get() == g) t.reset();
    } else if (g->slot_ >= 0) {
      // The slot stays behind as a null, so the slot_ of every other object remains right until
      // Compact.
      objects_[static_cast<size_t>(g->slot_)].reset();
    }
  }
  needsCompact_ = true;
}

// Slides live entries down over the nulls in their old order and rewrites their indexes: [a, null,
// b] becomes [a, b], with b now at 1. Must not run inside a loop over these lists, whose position
// would no longer fit.
void Engine::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  size_t out = 0;
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (behaviours_[i]) {
      behaviours_[i]->index_ = static_cast<int>(out);
      behaviours_[out++] = behaviours_[i];
    }
  behaviours_.resize(out);
  for (int p = 0; p < Behaviour::kPhaseCount; ++p) {
    std::vector<Behaviour*>& list = phases_[p];
    out = 0;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]) {
        list[i]->phaseIndex_[p] = static_cast<int>(out);
        list[out++] = list[i];
      }
    list.resize(out);
  }
  out = 0;
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]) {
      objects_[i]->slot_ = static_cast<int>(out);
      // With no gap so far, this moves a unique_ptr onto itself, which leaves it unchanged.
      objects_[out++] = std::move(objects_[i]);
    }
  objects_.resize(out);
  std::erase(templates_, nullptr);
  std::erase(pendingStart_, nullptr);
}

// Copies a parent before its children, so each child has a transform to attach to. Every original
// object, transform and component is mapped to its copy in ctx, which is what handles pointing
// inside the tree can be retargeted by.
GameObject* Engine::CloneTree(const GameObject* original, Transform* parent, CloneContext& ctx) {
  auto t = std::unique_ptr<Transform>(static_cast<Transform*>(original->transform()->Clone().release()));
  std::unique_ptr<GameObject> go(new GameObject(original->name, std::move(t)));
  go->layer_ = original->layer_;
  go->tag = original->tag;
  go->activeSelf_ = original->activeSelf_;
  go->constructing_ = true;
  GameObject* copy = AddObject(std::move(go), parent);
  ctx.Map(original, copy);
  ctx.Map(original->transform(), copy->transform());
  // Starts at 1 because component 0 is the transform, already cloned above.
  for (size_t i = 1; i < original->components().size(); ++i) {
    const Component* c = original->components()[i].get();
    std::unique_ptr<Component> cc = c->Clone();
    ctx.Map(c, cc.get());
    copy->Attach(std::move(cc));
  }
  for (Transform* k : original->transform()->children()) CloneTree(k->gameObject(), copy->transform(), ctx);
  return copy;
}

}  // namespace engine
