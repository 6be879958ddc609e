/*
 * Gathers the graphics under the root canvases into sorted layers, which serve both drawing and
 * pointer hits. Gather walks the objects again only when a count or a remembered field has
 * changed; CollectOverlay reads the layers back to front, and the hit tests read them front to
 * back. OnStage fits the root canvases and then, when there is pointer activity, runs press,
 * hover, move and release in that order, with the targets chosen at the press kept until the
 * release.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/hierarchy_changes.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The cast is not checked, so a caller must first know that the component is a Behaviour, from its
// type or from a handler interface it implements.
bool IsLive(const Component& component) {
  return static_cast<const Behaviour&>(component).isLive();
}

bool HasLiveRaycaster(const SceneObject& object) {
  const TypeInfo& raycasterType = GraphicRaycaster::StaticType();
  for (const auto& component : object.components()) {
    if (component->Type().IsA(raycasterType) && !component->IsDestroyRequested() &&
        IsLive(*component)) {
      return true;
    }
  }
  return false;
}

// `parent` times the transform's own translation, rotation and scale. The walk does this once
// per object; most UI objects are not turned, and for them the product takes a third of the
// work (with the same result: the terms left out are products with zero).
glm::mat4 TimesLocal(const glm::mat4& parent, const Transform& transform) {
  const glm::vec3 scale = transform.localScale();
  const glm::vec3 position = transform.localPosition();
  // glm::quat takes w first, so this compares with the identity rotation. The quaternion (-1, 0,
  // 0, 0) is the same turn but takes the longer path, with the same result.
  if (transform.localRotation() != glm::quat(1.f, 0.f, 0.f, 0.f)) {
    glm::mat4 m = glm::mat4_cast(transform.localRotation());
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.f);
    return parent * m;
  }
  glm::mat4 product;
  product[0] = parent[0] * scale.x;
  product[1] = parent[1] * scale.y;
  product[2] = parent[2] * scale.z;
  // The parent applied to the point `position`: with a parent that scales by 2 and sits at (100,
  // 50), a position of (10, 0) lands at (120, 50).
  product[3] = parent[0] * position.x + parent[1] * position.y + parent[2] * position.z + parent[3];
  return product;
}

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Inside (edges included) a convex quad of either winding; a quad of no area holds nothing.
bool QuadContains(const glm::vec2 (&corners)[4], glm::vec2 point) {
  bool anyPositive = false;
  bool anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 edge = corners[(i + 1) % 4] - corners[i];
    // The sign tells on which side of the edge the point lies. Inside, the four signs agree; a
    // point on an edge gives zero there and sets neither flag.
    const float side = Cross(edge, point - corners[i]);
    anyPositive = anyPositive || side > 0.f;
    anyNegative = anyNegative || side < 0.f;
  }
  // The cross product of the diagonals is twice the signed area: a quad 2 wide and 1 high gives 4
  // or -4. Zero is ruled out because a quad collapsed to a point gives zero for its four sides and
  // would otherwise pass as a hit.
  const float area = Cross(corners[2] - corners[0], corners[3] - corners[1]);
  return area != 0.f && !(anyPositive && anyNegative);
}

template <class Handler>
bool HasHandler(const SceneObject& object) {
  for (const auto& component : object.components()) {
    if (dynamic_cast<Handler*>(component.get()) && IsLive(*component)) return true;
  }
  return false;
}

// The hit object or its nearest ancestor with a live behaviour implementing Handler.
template <class Handler>
SceneObject* FindHandlerObject(SceneObject* hit) {
  for (SceneObject* object = hit; object; object = object->parent()) {
    if (HasHandler<Handler>(*object)) return object;
  }
  return nullptr;
}

template <class Handler, class Call>
void Deliver(SceneObject* target, const char* what, Call&& call) {
  if (!target || target->IsDestroyRequested()) return;
  // Collected first: a handler may add, remove or destroy components as it runs.
  std::vector<Ref<Behaviour>> receivers;
  for (const auto& component : target->components()) {
    if (dynamic_cast<Handler*>(component.get()) && IsLive(*component)) {
      receivers.emplace_back(static_cast<Behaviour*>(component.get()));
    }
  }
  for (const Ref<Behaviour>& receiver : receivers) {
    Behaviour* behaviour = receiver.Get();
    // Asked again before each call, since an earlier receiver may have destroyed or disabled this
    // one.
    if (!behaviour || !behaviour->isLive()) continue;
    // A std::exception is logged and the loop goes on, so one failing handler does not keep the
    // event from the others.
    try {
      call(*dynamic_cast<Handler*>(behaviour));
    } catch (const std::exception& error) {
      LogError(std::string(what) + " of " + behaviour->Type().Name() + " on '" + behaviour->name() +
               "' failed: " + error.what());
    }
  }
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

UiSystem& AddUiSystem(Engine& engine) {
  if (UiSystem* existing = engine.GetSystem<UiSystem>()) return *existing;
  return engine.AddSystem(std::make_unique<UiSystem>(engine), FrameStage::AfterInput);
}

void UiSystem::FindRootCanvases() {
  if (canvasesFound_ && canvasChanges_ == HierarchyChanges()) return;
  canvasRoots_.clear();
  auto visitScene = [this](const Scene& scene) {
    for (std::size_t i = 0; i < scene.roots().size(); ++i)
      FindCanvases(*scene.roots()[i]);
  };
  // The kept scene is searched last, so at equal sorting orders its canvases are drawn over those
  // of the loaded scenes.
  for (const auto& scene : engine_.scenes().loadedScenes())
    visitScene(*scene);
  visitScene(engine_.scenes().keptScene());
  canvasChanges_ = HierarchyChanges();
  canvasesFound_ = true;
}

void UiSystem::FitRootCanvases() {
  const Screen& screen = engine_.screen();
  const glm::ivec2 size(screen.width, screen.height);
  FindRootCanvases();
  // The roots cannot differ from the fitted ones while they were not searched for again.
  if (fittedScreen_ == size && fittedSearch_ == canvasChanges_) return;
  // Noted before the roots are compared, so a hierarchy change that leaves the roots as they were
  // costs one comparison and not one in each later frame.
  fittedSearch_ = canvasChanges_;
  // A canvas enabled anew fits itself; one that became a root otherwise is fitted here.
  if (fittedScreen_ == size && fittedRoots_ == canvasRoots_) return;
  for (SceneObject* object : canvasRoots_)
    object->GetComponent<Canvas>()->FitToScreen(screen);
  fittedScreen_ = size;
  fittedRoots_ = canvasRoots_;
}

UiSystem::GatherCounts UiSystem::CurrentCounts() {
  return {HierarchyChanges(), Transform::Moves(), CanvasGroup::FlagChanges()};
}

bool UiSystem::GatheredStillStands() const {
  // The counts first: while they stand, every object the lists point at is still there.
  if (!gathered_ || gatheredAt_ != CurrentCounts()) return false;
  // These are plain fields that can be written without a call, so the walk's copies are compared
  // with their present values.
  for (const SeenGroup& seen : seenGroups_) {
    if (seen.group->alpha != seen.alpha || seen.group->blocksRaycasts != seen.blocksRaycasts) {
      return false;
    }
  }
  for (const SeenCanvas& seen : seenCanvases_) {
    if (seen.canvas->sortingOrder != seen.sortingOrder ||
        seen.canvas->overrideSorting != seen.overrideSorting) {
      return false;
    }
  }
  // Layers from layerCount_ on are storage left from an earlier, larger walk. Their graphics may
  // be gone, so they must not be read.
  for (std::size_t layer = 0; layer < layerCount_; ++layer) {
    for (const Element& element : layers_[layer]) {
      if (element.graphic->raycastTarget != element.raycastTarget) return false;
    }
  }
  return true;
}

void UiSystem::Gather() {
  FindRootCanvases();
  if (GatheredStillStands()) return;
  // Read before the walk, so a change counted during it makes the next call gather again.
  const GatherCounts counts = CurrentCounts();
  seenGroups_.clear();
  seenCanvases_.clear();
  layerCount_ = 0;
  for (SceneObject* object : canvasRoots_) {
    WalkState state;
    // A root canvas may sit below ordinary objects. The walk starts from the parent's matrix
    // because WalkCanvas multiplies in the object's own transform.
    if (const Transform* parent = object->transform().parent()) {
      state.toWorld = parent->localToWorldMatrix();
    }
    const Canvas& canvas = *object->GetComponent<Canvas>();
    // The root's record and layer are made here; passing true for `layerRoot` keeps WalkCanvas
    // from making them a second time.
    seenCanvases_.push_back({&canvas, canvas.sortingOrder, canvas.overrideSorting});
    state.layer = NewLayer(canvas.sortingOrder);
    WalkCanvas(*object, state, true);
  }
  gathered_ = true;
  gatheredAt_ = counts;

  // Holds layer indices in drawing order: sorting orders 0, 10, 0 give 0, 2, 1, so layer 1 is
  // drawn last and hit first.
  layerSequence_.resize(layerCount_);
  for (std::size_t i = 0; i < layerCount_; ++i)
    layerSequence_[i] = i;
  // Ties keep the walk order; std::sort needs no buffer, unlike a stable sort.
  std::sort(layerSequence_.begin(), layerSequence_.end(), [this](std::size_t a, std::size_t b) {
    return layerOrders_[a] != layerOrders_[b] ? layerOrders_[a] < layerOrders_[b] : a < b;
  });
}

std::size_t UiSystem::NewLayer(int sortingOrder) {
  // Layers are reused from walk to walk, and clearing one keeps its memory. Growing `layers_` can
  // move its elements, so the walk carries a layer's index and not a reference.
  if (layerCount_ == layers_.size()) {
    layers_.emplace_back();
    layerOrders_.push_back(0);
  }
  layers_[layerCount_].clear();
  layerOrders_[layerCount_] = sortingOrder;
  return layerCount_++;
}

void UiSystem::FindCanvases(SceneObject& object) {
  if (!object.activeInHierarchy()) return;
  if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isLive()) {
    canvasRoots_.push_back(&object);
    // The search ends at the first live canvas on a branch, since WalkCanvas reaches the nested
    // ones. A canvas that is not live is passed by and its children are searched.
    return;
  }
  const auto& children = object.children();
  for (std::size_t i = 0; i < children.size(); ++i)
    FindCanvases(*children[i]);
}

// `state` is a copy, so what this object changes reaches its children but not its siblings.
// Groups, canvases and masks are read before the graphics are added, so they apply to graphics on
// the same object whatever the component order.
void UiSystem::WalkCanvas(SceneObject& object, WalkState state, bool layerRoot) {
  if (!object.activeInHierarchy()) return;
  state.toWorld = TimesLocal(state.toWorld, object.transform());
  // The first component is always the transform, which is none of the kinds looked for here.
  const auto& components = object.components();
  bool masked = false;
  for (std::size_t c = 1; c < components.size(); ++c) {
    const Component& component = *components[c];
    const TypeInfo& type = component.Type();
    // A mask is final, so one comparison tells it; the walk runs over every component.
    if (&type == &RectMask::StaticType()) {
      masked = masked || IsLive(component);
    } else if (type.IsA(CanvasGroup::StaticType()) && IsLive(component)) {
      const auto& group = static_cast<const CanvasGroup&>(component);
      seenGroups_.push_back({&group, group.alpha, group.blocksRaycasts});
      // Under an alpha of 0.5, a group of 0.4 gives 0.2, or 0.4 when it ignores its parents.
      state.alpha = group.ignoreParentGroups() ? group.alpha : state.alpha * group.alpha;
      state.blocksRaycasts =
          group.blocksRaycasts && (group.ignoreParentGroups() || state.blocksRaycasts);
    } else if (type.IsA(Canvas::StaticType()) && IsLive(component)) {
      // Decided anew at each live canvas: graphics under a nested canvas without a live raycaster
      // cannot be hit, even if the outer canvas has one.
      state.raycaster = HasLiveRaycaster(object);
      const auto& canvas = static_cast<const Canvas&>(component);
      if (!layerRoot)
        seenCanvases_.push_back({&canvas, canvas.sortingOrder, canvas.overrideSorting});
      // A nested canvas that does not override sorting stays in the enclosing layer, at its place
      // in the walk.
      if (!layerRoot && canvas.overrideSorting) state.layer = NewLayer(canvas.sortingOrder);
    }
  }
  const Transform& transform = object.transform();
  const auto* rect = transform.Type().IsA(RectTransform::StaticType())
                         ? static_cast<const RectTransform*>(&transform)
                         : nullptr;
  glm::vec2 corners[4]{};
  float pixelScale = 1.f;
  if (rect) {
    // Corners from the rect's origin corner and its two world-space edges, in two dimensions:
    // the rect lies in its plane at z = 0, and this runs for every object of every canvas.
    const Rect local = rect->rect();
    const glm::vec2 axisX(state.toWorld[0]);
    const glm::vec2 axisY(state.toWorld[1]);
    const glm::vec2 origin =
        glm::vec2(state.toWorld[3]) + axisX * local.min.x + axisY * local.min.y;
    const glm::vec2 across = axisX * local.size.x;
    const glm::vec2 up = axisY * local.size.y;
    // The corners run around the rect in sequence, as QuadContains needs to form its edges.
    corners[0] = origin;
    corners[1] = origin + up;
    corners[2] = origin + up + across;
    corners[3] = origin + across;
    // A local height of 100 that spans 150 in world space gives 1.5. A height of zero would divide
    // by zero, so it falls back to 1.
    pixelScale = local.size.y > 0.f ? glm::length(up) / local.size.y : 1.f;
  }
  if (rect && masked) {
    // The clip is the box around the corners, so a turned mask clips to its bounds and not to its
    // turned shape. Nested masks narrow it by intersection.
    const Rect box = BoundsOf(corners);
    state.clip = state.clipped ? Intersection(state.clip, box) : box;
    state.clipped = true;
  }
  // An object whose transform is not a RectTransform adds no graphics, though its children are
  // still walked.
  for (std::size_t c = 1; rect && c < components.size(); ++c) {
    Component& component = *components[c];
    if (!component.Type().IsA(Graphic::StaticType()) || !IsLive(component)) continue;
    Element& element = layers_[state.layer].emplace_back();
    element.graphic = static_cast<Graphic*>(&component);
    for (int i = 0; i < 4; ++i)
      element.corners[i] = corners[i];
    element.pixelScale = pixelScale;
    element.alpha = state.alpha;
    // Kept apart from `raycastable`, which may be false for other reasons, so that
    // GatheredStillStands can compare it with the graphic's own field.
    element.raycastTarget = element.graphic->raycastTarget;
    element.raycastable = element.raycastTarget && state.blocksRaycasts && state.raycaster;
    element.clipped = state.clipped;
    element.clip = state.clip;
  }
  // Children come after the object's own graphics and in sibling order, so within a layer they are
  // drawn over it and hit before it.
  const auto& children = object.children();
  for (std::size_t i = 0; i < children.size(); ++i)
    WalkCanvas(*children[i], state, false);
}

bool UiSystem::IsHit(const Element& element, glm::vec2 screenPoint) {
  return element.raycastable && (!element.clipped || element.clip.Contains(screenPoint)) &&
         QuadContains(element.corners, screenPoint);
}

std::vector<GraphicHit> UiSystem::RaycastAll(glm::vec2 screenPoint) {
  Gather();
  std::vector<GraphicHit> hits;
  // The reverse of the drawing order, so the topmost graphic comes first in the result.
  for (auto layer = layerSequence_.rbegin(); layer != layerSequence_.rend(); ++layer) {
    const std::vector<Element>& elements = layers_[*layer];
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
      if (IsHit(*it, screenPoint)) {
        hits.push_back({it->graphic, &it->graphic->sceneObject()});
      }
    }
  }
  return hits;
}

// Follows the same order as RaycastAll but stops at the first hit. It does not gather, so the
// layers must be up to date before it is called; OnStage sees to that ahead of routing.
SceneObject* UiSystem::TopHit(glm::vec2 screenPoint) const {
  for (auto layer = layerSequence_.rbegin(); layer != layerSequence_.rend(); ++layer) {
    const std::vector<Element>& elements = layers_[*layer];
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
      if (IsHit(*it, screenPoint)) {
        return &it->graphic->sceneObject();
      }
    }
  }
  return nullptr;
}

bool UiSystem::IsPointerOverUi() {
  // True over a raycastable graphic whether or not anything there handles pointer events.
  return !RaycastAll(engine_.input().mousePosition()).empty();
}

void UiSystem::CollectOverlay(DrawList& list) {
  Gather();
  for (const std::size_t layer : layerSequence_) {
    for (const Element& element : layers_[layer]) {
      // A fully transparent graphic is left out of the drawing only; IsHit does not look at alpha,
      // so it can still take the pointer.
      if (element.alpha <= 0.f) continue;
      if (element.clipped && (element.clip.size.x <= 0.f || element.clip.size.y <= 0.f ||
                              !element.clip.Overlaps(BoundsOf(element.corners)))) {
        continue;
      }
      GraphicPlacement placement;
      for (int i = 0; i < 4; ++i)
        placement.corners[i] = element.corners[i];
      placement.alpha = element.alpha;
      placement.pixelScale = element.pixelScale;
      // A graphic may append several items or none, so the clip below goes to whatever was added
      // from this index on.
      const std::size_t first = list.items.size();
      element.graphic->AppendDrawItems(placement, list);
      if (!element.clipped) continue;
      // Minimum corner, then size: a box at (10, 20) that is 100 by 50 becomes (10, 20, 100, 50).
      const glm::vec4 clip(element.clip.min, element.clip.size);
      for (std::size_t i = first; i < list.items.size(); ++i) {
        list.items[i].clipped = true;
        list.items[i].clip = clip;
      }
    }
  }
}

void UiSystem::OnStage(FrameStage stage) {
  if (stage != FrameStage::AfterInput) return;
  const Input& input = engine_.input();
  const bool pressed = input.GetMouseButtonDown(0);
  const bool released = input.GetMouseButtonUp(0);
  const glm::vec2 position = input.mousePosition();
  // Root canvases follow a new screen size before this frame's hooks read their layout.
  FitRootCanvases();
  // Without pointer activity there is nothing to route.
  if (!pressed && !released && position == lastPosition_) return;
  Gather();
  // The press uses the point where the button went down, which may differ from the present
  // position. Press sets `held_`, so a press, move and release within one frame are still routed
  // in full.
  if (pressed) Press(input.pressPosition());
  Hover(position);
  if (held_) Move(position);
  if (released) Release(position);
  // Updated last, because the events above measure their delta from the previous position.
  lastPosition_ = position;
}

PointerEvent UiSystem::MakeEvent(glm::vec2 position, SceneObject* hit) const {
  PointerEvent event;
  event.position = position;
  event.pressPosition = pressPosition_;
  event.delta = position - lastPosition_;
  event.hitObject = hit;
  event.dragging = dragging_;
  return event;
}

void UiSystem::Press(glm::vec2 position) {
  SceneObject* hit = TopHit(position);
  held_ = true;
  dragging_ = false;
  pressPosition_ = position;
  // Set before the event is made, so the press has a delta of zero and a move in the same frame is
  // measured from the press point.
  lastPosition_ = position;
  // The three targets are found separately and may differ: for a Toggle inside a ScrollRect, the
  // toggle gets the press and the click while the scroll rect gets the drag.
  downTarget_ = FindHandlerObject<PointerDownHandler>(hit);
  clickTarget_ = FindHandlerObject<PointerClickHandler>(hit);
  dragTarget_ = FindHandlerObject<DragHandler>(hit);
  const PointerEvent event = MakeEvent(position, hit);
  Deliver<PointerDownHandler>(downTarget_.Get(), "OnPointerDown",
                              [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void UiSystem::Hover(glm::vec2 position) {
  SceneObject* hit = TopHit(position);
  SceneObject* entered = FindHandlerObject<PointerEnterHandler>(hit);
  // Handler objects are compared, not graphics, so moving between two parts of one widget sends
  // neither exit nor enter.
  if (entered == hoverTarget_.Get()) return;
  const PointerEvent event = MakeEvent(position, hit);
  Deliver<PointerExitHandler>(hoverTarget_.Get(), "OnPointerExit",
                              [&](PointerExitHandler& h) { h.OnPointerExit(event); });
  hoverTarget_ = entered;
  Deliver<PointerEnterHandler>(entered, "OnPointerEnter",
                               [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
}

void UiSystem::Move(glm::vec2 position) {
  if (!dragging_) {
    // Measured in a straight line from the press point. Moving from (0, 0) to (3, 4) is a distance
    // of 5, which starts a drag at a threshold of 5, since only shorter distances return.
    if (glm::length(position - pressPosition_) < dragThreshold) return;
    // Set before the event is made, so OnBeginDrag already sees `dragging` as true. The same frame
    // then goes on to send the first OnDrag.
    dragging_ = true;
    clickTarget_.Reset();  // a drag is never a click
    const PointerEvent begin = MakeEvent(position, TopHit(position));
    Deliver<BeginDragHandler>(dragTarget_.Get(), "OnBeginDrag",
                              [&](BeginDragHandler& h) { h.OnBeginDrag(begin); });
  } else if (position == lastPosition_) {
    // A pointer held still during a drag sends no OnDrag.
    return;
  }
  const PointerEvent event = MakeEvent(position, TopHit(position));
  Deliver<DragHandler>(dragTarget_.Get(), "OnDrag", [&](DragHandler& h) { h.OnDrag(event); });
}

void UiSystem::Release(glm::vec2 position) {
  SceneObject* hit = TopHit(position);
  const PointerEvent event = MakeEvent(position, hit);
  // The release goes to the object that took the press, wherever the pointer is now, so a pressed
  // widget is let go even when the pointer has left it.
  Deliver<PointerUpHandler>(downTarget_.Get(), "OnPointerUp",
                            [&](PointerUpHandler& h) { h.OnPointerUp(event); });
  // The click needs the release to lead to the same handler object as the press; the graphics hit
  // may differ. After a drag, OnEndDrag is sent instead.
  if (dragging_) {
    Deliver<EndDragHandler>(dragTarget_.Get(), "OnEndDrag",
                            [&](EndDragHandler& h) { h.OnEndDrag(event); });
  } else if (SceneObject* clicked = clickTarget_.Get();
             clicked && FindHandlerObject<PointerClickHandler>(hit) == clicked) {
    Deliver<PointerClickHandler>(clicked, "OnPointerClick",
                                 [&](PointerClickHandler& h) { h.OnPointerClick(event); });
  }
  // Cleared only after delivery, since the calls above still need the targets and the drag flag.
  held_ = false;
  dragging_ = false;
  downTarget_.Reset();
  clickTarget_.Reset();
  dragTarget_.Reset();
}

}  // namespace engine
