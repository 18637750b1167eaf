#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyChanges.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

/// The nearest component implementing T on `go` or an ancestor that is enabled and active.
template <class T>
Component* FindHandler(GameObject* go) {
  // Climbing from the hit object lets a label inside a button pass its press to the button.
  // Disabled handlers are stepped over, so an ancestor may answer instead.
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject()->components()) {
      if (!dynamic_cast<T*>(c.get())) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
      return c.get();
    }
  return nullptr;
}

// A canvas under another RectTransform is reached by the walk of its outer canvas, so it must not
// also count as a root or it would be drawn twice.
bool IsNestedCanvas(const Canvas* c) { return RectTransform::Of(c->transform()->parent()) != nullptr; }

void CollectControllers(GameObject* go, std::vector<LayoutController*>& out) {
  out.clear();
  if (!go->GetComponent<LayoutController>()) return;  // most elements: a remembered answer
  for (const auto& c : go->components()) {
    auto* lc = dynamic_cast<LayoutController*>(c.get());
    if (!lc) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
    out.push_back(lc);
  }
  // The stable sort keeps controllers of equal priority in component order, so the result does not
  // vary between passes.
  std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->layoutPriority() < b->layoutPriority(); });
}

/// Gathers what the layout of the subtree reads, in the layout's own walk order; the controllers
/// met go into `met` when given.
void GatherLayoutInputs(Transform* t, LayoutInputs& in, std::vector<LayoutController*>& scratch,
                        std::vector<LayoutController*>* met = nullptr) {
  GameObject* go = t->gameObject();
  in.Add(go);
  in.Add(go->activeInHierarchy());
  if (!go->activeInHierarchy()) return;
  if (RectTransform* rt = RectTransform::Of(t)) {
    in.Add(rt->anchorMin);
    in.Add(rt->anchorMax);
    in.Add(rt->pivot);
    in.Add(rt->anchoredPosition);
    in.Add(rt->sizeDelta);
    in.Add(Vec2{rt->localPosition().x, rt->localPosition().y});
  }
  CollectControllers(go, scratch);
  for (LayoutController* lc : scratch) {
    in.Add(lc);
    lc->AddLayoutInputs(in);
    if (met) met->push_back(lc);
  }
  in.Add(static_cast<int>(t->children().size()));
  for (size_t i = 0; i < t->children().size(); ++i) GatherLayoutInputs(t->children()[i], in, scratch, met);
}

/// Runs the controllers of one walk (early or late) and places every element, parents first.
void LayoutTree(Transform* t, bool late, std::vector<LayoutController*>& scratch) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  CollectControllers(go, scratch);
  // This loop must end before the children are visited, because each child refills the same
  // scratch vector.
  for (LayoutController* lc : scratch)
    if ((lc->layoutPriority() >= LayoutController::kLatePriority) == late) lc->SetLayout();
  // Placed after the object's own controllers and before its children, so the children are laid
  // out under a parent already in position.
  if (RectTransform* rt = RectTransform::Of(t)) rt->SyncLocalPosition();
  for (size_t i = 0; i < t->children().size(); ++i) LayoutTree(t->children()[i], late, scratch);
}

bool HasMask(const GameObject* go) {
  const RectMask2D* m = go->GetComponent<RectMask2D>();
  return m && m->isActiveAndEnabled();
}

/// The target-pixel box around a masking element.
Rect MaskBox(RectTransform* rt, const UiDrawContext& ctx) {
  auto corners = rt->GetWorldCorners();
  Vec2 lo = ctx.ToTarget(corners[0]), hi = lo;
  for (Vec2 w : corners) {
    Vec2 p = ctx.ToTarget(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Rects that do not overlap give a zero size, not a negative one: spans 0 to 10 and 20 to 30 give
// x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// One draw walk: draws the graphics (and the other modules' canvas drawables) in draw order with
/// the clips of the masks they lie under.
struct DrawWalk {
  Renderer* renderer = nullptr;
  UiDrawContext ctx;

  void Draw(Graphic& g) {
    if (g.isActiveAndEnabled() && g.drawColor().a > 0) g.Draw(*renderer, ctx);
  }
  void Draw(CanvasDrawable& d) {
    if (auto* b = dynamic_cast<Behaviour*>(&d); b && !b->isActiveAndEnabled()) return;
    d.DrawCanvas(*renderer, ctx);
  }

  void Visit(Transform* t, const Rect* clip) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    const Rect* outer = clip;
    Rect inner;
    RectTransform* rt = RectTransform::Of(t);
    bool masked = rt && HasMask(go);
    if (masked) {
      inner = outer ? Intersect(*outer, MaskBox(rt, ctx)) : MaskBox(rt, ctx);
      renderer->SetClip(inner);
      clip = &inner;
    }
    ctx.clip = clip;
    // The remembered lists of the object's graphics and other drawables say what it draws
    // without a cast; only one holding both kinds is walked component by component for their order.
    const GameObject::ComponentList<Graphic> graphics = go->CachedComponents<Graphic>();
    const GameObject::ComponentList<CanvasDrawable> drawables = go->CachedComponents<CanvasDrawable>();
    if (drawables.empty()) {
      for (size_t i = 0; i < graphics.size(); ++i) Draw(*graphics[i]);
    } else if (graphics.empty()) {
      for (size_t i = 0; i < drawables.size(); ++i) Draw(*drawables[i]);
    } else {
      for (const auto& c : go->components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
          Draw(*g);
        else if (auto* d = dynamic_cast<CanvasDrawable*>(c.get()))
          Draw(*d);
      }
    }
    for (size_t i = 0; i < t->children().size(); ++i) Visit(t->children()[i], clip);
    if (masked) {
      ctx.clip = outer;
      ctx.RestoreClip(*renderer);
    }
  }
};

/// The topmost raycast target in the subtree: later siblings and children lie over earlier ones.
/// A mask hides its whole subtree from points outside it.
Graphic* RaycastTree(Transform* t, Vec2 world) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return nullptr;
  if (RectTransform* rt = RectTransform::Of(t); rt && HasMask(go) && !rt->ContainsWorldPoint(world)) return nullptr;
  const auto& kids = t->children();
  // Children are tried before the object's own graphics, and both from last to first, the reverse
  // of Visit. Alpha is not tested, so a fully transparent graphic is not drawn but can still take
  // the press.
  for (size_t i = kids.size(); i-- > 0;)
    if (Graphic* g = RaycastTree(kids[i], world)) return g;
  const auto& comps = go->components();
  for (size_t i = comps.size(); i-- > 0;) {
    auto* g = dynamic_cast<Graphic*>(comps[i].get());
    if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (auto* rt = g->rectTransform(); rt && rt->ContainsWorldPoint(world)) return g;
  }
  return nullptr;
}

}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() { return Engine::Get().GetOrAddSubsystem<UiSystem>(); }

UiSystem* UiSystem::Current() { return Engine::Exists() ? Engine::Get().GetSubsystem<UiSystem>() : nullptr; }

// Screen y runs down from the top and world y runs up from the bottom: at height 1080, y 100
// becomes 980. The same flip converts back in WorldToScreen.
Vec2 UiSystem::ScreenToWorld(Vec2 s) { return {s.x, static_cast<float>(Screen::height) - s.y}; }
Vec2 UiSystem::WorldToScreen(Vec2 w) { return {w.x, static_cast<float>(Screen::height) - w.y}; }

void UiSystem::Register(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
  // The growing serial orders canvases with equal sortingOrder: the one registered later is drawn
  // on top. Registering one already listed returns above and keeps its serial.
  canvas->enableSerial_ = ++enableSerial_;
  canvases_.push_back(canvas);
  EnsurePassRegistered();
}

void UiSystem::Unregister(Canvas* canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  CanvasesInDrawOrder(out);
  return out;
}

// Fills a vector owned by the caller so its storage is reused. Layout, raycast and draw each pass
// their own, so a raycast made during layout does not overwrite the list being walked.
void UiSystem::CanvasesInDrawOrder(std::vector<Canvas*>& out) const {
  out.clear();
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && !IsNestedCanvas(c)) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->enableSerial_ < b->enableSerial_;
  });
}

bool UiSystem::RestingLayoutHolds() const {
  if (!rest_.valid || HierarchyChanges::count() != rest_.hierarchyAt) return false;
  // Nothing came, went or moved, so the controllers met are all still there: only their
  // settings, plain fields, are read again.
  settingsScratch_.Clear();
  for (const LayoutController* lc : rest_.controllers) lc->AddLayoutInputs(settingsScratch_);
  return settingsScratch_ == rest_.settings;
}

void UiSystem::RebuildLayout() {
  CanvasesInDrawOrder(layoutCanvases_);
  for (Canvas* c : layoutCanvases_) c->FitToScreen();
  if (RestingLayoutHolds()) return;
  rest_.valid = true;
  rest_.controllers.clear();
  for (Canvas* c : layoutCanvases_) {
    inputsScratch_.Clear();
    GatherLayoutInputs(c->transform(), inputsScratch_, layoutScratch_, &rest_.controllers);
    if (inputsScratch_ == c->laidOut_) continue;  // nothing moved since the layout came to rest
    LayoutTree(c->transform(), false, layoutScratch_);
    LayoutTree(c->transform(), true, layoutScratch_);
    ++layoutPasses_;
    // A pass that moved something may not be the last: a parent sized to its children reads
    // their new sizes only on the next pass. The inputs are kept once a pass leaves them as found.
    c->laidOut_.Clear();
    GatherLayoutInputs(c->transform(), c->laidOut_, layoutScratch_);
    if (!(c->laidOut_ == inputsScratch_)) {
      c->laidOut_.Clear();
      rest_.valid = false;
    }
  }
  // Every canvas at rest: until the hierarchy changes or a controller's setting does, there is
  // nothing to lay out.
  rest_.hierarchyAt = HierarchyChanges::count();
  rest_.settings.Clear();
  for (const LayoutController* lc : rest_.controllers) lc->AddLayoutInputs(rest_.settings);
}

// Canvases are tried from the topmost down. Positions are those of the last layout; this does not
// refresh it.
Graphic* UiSystem::RaycastWorld(Vec2 world) {
  CanvasesInDrawOrder(raycastCanvases_);
  for (size_t i = raycastCanvases_.size(); i-- > 0;)
    if (Graphic* g = RaycastTree(raycastCanvases_[i]->transform(), world)) return g;
  return nullptr;
}

Graphic* UiSystem::Raycast(Vec2 screenPoint) { return RaycastWorld(ScreenToWorld(screenPoint)); }

Graphic* UiSystem::RaycastUnder(Vec2 screenPoint, int sortingOrder) {
  const Vec2 world = ScreenToWorld(screenPoint);
  CanvasesInDrawOrder(raycastCanvases_);
  for (size_t i = raycastCanvases_.size(); i-- > 0;)
    if (raycastCanvases_[i]->sortingOrder < sortingOrder)
      if (Graphic* g = RaycastTree(raycastCanvases_[i]->transform(), world)) return g;
  return nullptr;
}

bool UiSystem::IsPointerOverUi() { return Raycast(Input::pointerPosition()) != nullptr; }

PointerEventData UiSystem::MakeEvent(Vec2 screen, GameObject* hit) const {
  PointerEventData e;
  e.position = screen;
  e.worldPosition = ScreenToWorld(screen);
  // Without an active press the event counts as its own press point and has no delta, which is
  // what PointerDown gets for a fresh press.
  e.pressWorldPosition = press_.active ? press_.pressWorld : e.worldPosition;
  e.worldDelta = press_.active ? e.worldPosition - press_.lastWorld : Vec2{};
  e.hit = hit;
  return e;
}

void UiSystem::ProcessPointer() {
  if (processedFrame_ == Time::frameCount) return;
  processedFrame_ = Time::frameCount;
  EnsurePassRegistered();
  RebuildLayout();

  // A frame can hold both a release and a press. If the release came first, it ends the old press
  // and up is cleared so the new one stays held; otherwise the press is handled first and released
  // below, so a quick tap within one frame still clicks.
  bool up = Input::GetPointerUp();
  if (up && Input::pointerUpBeforeDown()) {
    // The release of the last frame's press, then a new press.
    Release(Input::pointerUpPosition());
    up = false;
  }
  if (Input::GetPointerDown()) {
    Vec2 at = Input::pointerDownPosition();
    Graphic* hit = Raycast(at);
    PointerDown(MakeEvent(at, hit ? hit->gameObject() : nullptr));
  }
  if (up)
    Release(Input::pointerUpPosition());
  else if (press_.active)
    PointerMove(MakeEvent(Input::pointerPosition(), nullptr));
}

void UiSystem::Release(Vec2 screen) {
  if (!press_.active) return;
  // The last move is delivered before the raycast, because a drag step may shift the content and
  // change what lies under the pointer.
  PointerMove(MakeEvent(screen, nullptr));
  Graphic* hit = Raycast(screen);
  PointerUp(MakeEvent(screen, hit ? hit->gameObject() : nullptr));
}

void UiSystem::PointerDown(const PointerEventData& e) {
  Component* click = FindHandler<PointerClickHandler>(e.hit);
  // Pressing anywhere but on the focused field ends its editing. This happens before the new press
  // is recorded and reported.
  if (InputField* f = focusedField(); f && f != click) f->DeactivateInputField();
  press_ = {};
  press_.active = true;
  press_.pressWorld = press_.lastWorld = e.worldPosition;
  press_.clickHandler = click;
  press_.dragHandler = FindHandler<DragHandler>(e.hit);
  if (click) dynamic_cast<PointerClickHandler*>(click)->OnPointerDown(e);
}

void UiSystem::PointerMove(PointerEventData e) {
  if (e.worldPosition == press_.lastWorld) return;
  Component* drag = press_.dragHandler.Get();
  // Distance is measured from the press, not from the last event, so slow movement adds up. With a
  // threshold of 10, moves from 100 to 104 and then 111 start the drag at 111 with a delta of 11,
  // not 7.
  if (!press_.dragging && drag && Vec2::Distance(e.worldPosition, press_.pressWorld) >= kDragThreshold) {
    press_.dragging = true;
    // The first drag step reaches back to the press, so the content stays under the finger.
    e.worldDelta = e.worldPosition - press_.pressWorld;
    dynamic_cast<DragHandler*>(drag)->OnBeginDrag(e);
    Component* click = press_.clickHandler.Get();
    // When one component handles both, as a ScrollBar does, it keeps its press for the whole drag
    // and gets OnPointerUp at the release.
    if (click && click != drag) {
      // The drag takes the press: the button under the finger is released without a click.
      dynamic_cast<PointerClickHandler*>(click)->OnPointerUp(e);
      press_.clickHandler = nullptr;
    }
  }
  if (press_.dragging && (drag = press_.dragHandler.Get())) dynamic_cast<DragHandler*>(drag)->OnDrag(e);
  press_.lastWorld = e.worldPosition;
}

void UiSystem::PointerUp(const PointerEventData& e) {
  // The press is copied and cleared before the handlers run, so any UI call they make sees no
  // press in progress.
  Press press = press_;
  press_ = {};
  if (Component* click = press.clickHandler.Get()) {
    auto* handler = dynamic_cast<PointerClickHandler*>(click);
    handler->OnPointerUp(e);
    auto* b = dynamic_cast<Behaviour*>(click);
    bool stillThere = !b || b->isActiveAndEnabled();
    // A click needs a press that never became a drag, a release that leads to the same handler,
    // and a handler still active after its OnPointerUp, which may have disabled it.
    if (stillThere && !press.dragging && FindHandler<PointerClickHandler>(e.hit) == click) handler->OnPointerClick(e);
  }
  if (Component* drag = press.dragHandler.Get(); drag && press.dragging) dynamic_cast<DragHandler*>(drag)->OnEndDrag(e);
}

namespace {
/// `path` under the first descendant of `root`, in hierarchy order, that has it.
Transform* FindUnderDescendant(Transform* root, std::string_view path) {
  for (int i = 0; i < root->childCount(); ++i) {
    Transform* child = root->GetChild(i);
    if (Transform* t = child->Find(path)) return t;
    if (Transform* t = FindUnderDescendant(child, path)) return t;
  }
  return nullptr;
}
}  // namespace

GameObject* UiSystem::FindByPath(std::string_view path) const {
  auto canvases = CanvasesInDrawOrder();
  for (size_t i = canvases.size(); i-- > 0;) {
    Transform* root = canvases[i]->transform();
    if (Transform* t = root->Find(path); t) return t->gameObject();
    std::string_view own = root->gameObject()->name;
    if (path.size() > own.size() && path.substr(0, own.size()) == own && path[own.size()] == '/')
      if (Transform* t = root->Find(path.substr(own.size() + 1))) return t->gameObject();
  }
  // A path may also start at any object of a canvas ("homeScreenPanel/startBtn" for the panel
  // under the interface controller): the first object, in hierarchy order, under which it leads.
  for (size_t i = canvases.size(); i-- > 0;)
    if (Transform* t = FindUnderDescendant(canvases[i]->transform(), path)) return t->gameObject();
  return nullptr;
}

bool UiSystem::Click(std::string_view path) {
  RebuildLayout();
  GameObject* go = FindByPath(path);
  Component* handler = go ? FindHandler<PointerClickHandler>(go) : nullptr;
  auto* rt = go ? RectTransform::Of(go->transform()) : nullptr;
  // The handler must sit on the named object itself; naming a label inside a button is refused,
  // although a real press there would reach the button.
  if (!go || !go->activeInHierarchy() || !rt || !handler || handler->gameObject() != go) {
    Log::Warningf("ui click: no active button at '{}'", path);
    return false;
  }
  Vec2 screen = WorldToScreen(rt->WorldCenter());
  // The tap goes through Input and is handled like a player's. It is queued before the checks
  // below, so false from them does not mean that no press was sent.
  Input::InjectPointerDown(screen);
  Input::InjectPointerUp(screen);
  Graphic* top = Raycast(screen);
  // Handlers are compared, not graphics, so a button's own label lying on top does not count as
  // covering it.
  if (FindHandler<PointerClickHandler>(top ? top->gameObject() : nullptr) != handler) {
    Log::Warningf("ui click: '{}' is covered by '{}'", path, top ? top->gameObject()->name : "nothing");
    return false;
  }
  if (auto* s = dynamic_cast<Selectable*>(handler); s && !s->IsInteractable()) {
    Log::Warningf("ui click: '{}' is not interactable", path);
    return false;
  }
  return true;
}

InputField* UiSystem::focusedField() const { return dynamic_cast<InputField*>(focused_.Get()); }

void UiSystem::SetFocus(InputField* field) {
  InputField* old = focusedField();
  // The new field is stored before the old one is deactivated, so code run by the deactivation
  // already sees the new focus.
  focused_ = field;
  if (old && old != field) old->DeactivateInputField();
}

void UiSystem::TypeText(std::string_view text) {
  size_t start = 0;
  // Text is cut at backspaces and newlines: "ab\bc" appends ab, deletes one character, then
  // appends c. The loop runs one step past the end to flush the last run.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\b' && text[i] != '\n') continue;
    // Focus is read again for each run, because a newline deactivates the field; text left over
    // once no field has focus is dropped.
    InputField* f = focusedField();
    if (!f) return;
    f->AppendText(text.substr(start, i - start));
    if (i < text.size()) {
      if (text[i] == '\b')
        f->DeleteLastCharacter();
      else
        f->DeactivateInputField();
    }
    start = i + 1;
  }
}

void UiSystem::Draw(Renderer& renderer) {
  RebuildLayout();
  Vec2 target = renderer.TargetSize();
  DrawWalk walk;
  walk.renderer = &renderer;
  walk.ctx.screenHeight = static_cast<float>(Screen::height);
  // A screen of zero size would divide by zero, so the context keeps its default ratio. A target
  // 1920 wide for a screen 960 wide gives 2 pixels per screen pixel.
  if (Screen::width > 0 && Screen::height > 0)
    walk.ctx.pixelsPerScreenPixel = {target.x / static_cast<float>(Screen::width),
                                     target.y / static_cast<float>(Screen::height)};
  renderer.ClearClip();
  CanvasesInDrawOrder(drawCanvases_);
  for (Canvas* c : drawCanvases_) walk.Visit(c->transform(), nullptr);
}

void UiSystem::EnsurePassRegistered() {
  // Zero means no pass has been added yet. Without a RenderSystem it stays zero, and the next
  // Register or ProcessPointer tries again.
  if (passId_ != 0) return;
  if (RenderSystem* rs = RenderSystem::Current())
    passId_ = rs->AddPass(RenderSystem::kCanvasPass, [this](Renderer& r) { Draw(r); });
}

}  // namespace engine
