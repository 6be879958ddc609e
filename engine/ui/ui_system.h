#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class SceneObject;

struct GraphicHit {
  Graphic* graphic = nullptr;
  SceneObject* object = nullptr;
};

// Runs the canvases: lays root canvases over the screen, routes the pointer to UI behaviours
// and hands the renderer what the canvases draw. It runs at FrameStage::AfterInput.
//
// Every pass walks the active canvases of the loaded scenes and then the kept scene. What a
// canvas holds is ordered as drawn: canvases by sorting order (ties in hierarchy order), within
// a canvas depth first, children after (over) their parents. The topmost hit is the last drawn
// ray-cast target under the point: an enabled Graphic with raycastTarget, whose nearest canvas
// has an enabled GraphicRaycaster, and with no canvas group above it (up to one that ignores
// its parents) that lets rays through, and inside every RectMask above it. Whatever is hit
// shields everything beneath, whether or not anything on it handles the event. Graphics under
// a RectMask draw with its clip (see DrawItem::clipped); those wholly outside it are left out.
// What a walk gathered is kept while nothing it read changed: the scenes (HierarchyChanges), any
// transform (Transform::Moves), the canvas groups' flags, alphas and ray blocking, the canvases'
// sorting and the graphics' raycastTarget.
//
// Pointer events (see pointer_events.h) each frame, from the frame's input, in this order:
// pointer-down at the press position, enter/exit as the pointer moves onto another target,
// begin-drag/drag once the held pointer is `dragThreshold` pixels from the press, then on
// release pointer-up (to the object that got the down), end-drag if dragging, else a click
// when the release lands on the same click handler as the press. A handler that throws is
// logged and the rest go on.
class UiSystem : public EngineSystem, public OverlaySource {
 public:
  explicit UiSystem(Engine& engine);

  float dragThreshold = 10.f;  // screen pixels

  void OnStage(FrameStage stage) override;
  // Items in screen pixels with origin bottom-left, back to front.
  void CollectOverlay(DrawList& list) override;

  // Every ray-cast target under `screenPoint`, topmost first.
  std::vector<GraphicHit> RaycastAll(glm::vec2 screenPoint);
  // Whether a ray-cast target is under the pointer's current position.
  bool IsPointerOverUi();

 private:
  struct Element {
    Graphic* graphic;
    glm::vec2 corners[4];
    float alpha;
    float pixelScale;
    bool raycastTarget;  // the graphic's, as gathered
    bool raycastable;
    bool clipped;
    Rect clip;  // screen pixels
  };
  // The change counts a gather was made at.
  struct GatherCounts {
    std::uint64_t hierarchy = 0;
    std::uint64_t moves = 0;
    std::uint64_t groupFlags = 0;
    bool operator==(const GatherCounts&) const = default;
  };
  // The plain fields of groups and canvases a gather read, as it read them.
  struct SeenGroup {
    const CanvasGroup* group;
    float alpha;
    bool blocksRaycasts;
  };
  struct SeenCanvas {
    const Canvas* canvas;
    int sortingOrder;
    bool overrideSorting;
  };
  struct WalkState {
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool raycaster = false;
    std::size_t layer = 0;
    glm::mat4 toWorld{1.f};  // the parent's world matrix on entry, then the object's
    bool clipped = false;
    Rect clip;  // screen pixels, the intersection of the masks above
  };

  // The objects with a live root canvas, searched for again only after a change in the scenes
  // (see HierarchyChanges).
  void FindRootCanvases();
  // Lays root canvases over the screen when its size or the set of root canvases changed since
  // the last time. Routing calls it before every frame's hooks, so the layout they read never
  // depends on whether a frame is drawn.
  void FitRootCanvases();
  // Rebuilds the layers from the canvases as they stand, unless the last gather still stands:
  // what each sorting layer draws, in order, and the layers' drawing order in `layerSequence_`.
  void Gather();
  static GatherCounts CurrentCounts();
  // Whether nothing the last gather read has changed since.
  bool GatheredStillStands() const;
  void FindCanvases(SceneObject& object);
  void WalkCanvas(SceneObject& object, WalkState state, bool layerRoot);
  std::size_t NewLayer(int sortingOrder);
  SceneObject* TopHit(glm::vec2 screenPoint) const;
  static bool IsHit(const Element& element, glm::vec2 screenPoint);

  void Press(glm::vec2 position);
  void Move(glm::vec2 position);
  void Release(glm::vec2 position);
  void Hover(glm::vec2 position);
  PointerEvent MakeEvent(glm::vec2 position, SceneObject* hit) const;

  Engine& engine_;
  std::vector<SceneObject*> canvasRoots_;  // objects with a live root canvas, in walk order
  std::uint64_t canvasChanges_ = 0;        // HierarchyChanges() when they were found
  bool canvasesFound_ = false;
  glm::ivec2 fittedScreen_{-1, -1};        // the screen size root canvases were last laid over
  std::vector<SceneObject*> fittedRoots_;  // and those canvases
  // The search (canvasChanges_) whose roots were last compared with the fitted ones.
  std::uint64_t fittedSearch_ = ~std::uint64_t{0};
  std::vector<std::vector<Element>> layers_;
  std::vector<int> layerOrders_;
  std::size_t layerCount_ = 0;
  std::vector<std::size_t> layerSequence_;
  bool gathered_ = false;
  GatherCounts gatheredAt_;
  std::vector<SeenGroup> seenGroups_;
  std::vector<SeenCanvas> seenCanvases_;

  bool held_ = false;
  bool dragging_ = false;
  glm::vec2 pressPosition_{0.f};
  glm::vec2 lastPosition_{0.f};
  Ref<SceneObject> downTarget_;
  Ref<SceneObject> clickTarget_;
  Ref<SceneObject> dragTarget_;
  Ref<SceneObject> hoverTarget_;
};

// The engine's UI system, added at FrameStage::AfterInput on first call.
UiSystem& AddUiSystem(Engine& engine);

}  // namespace engine
