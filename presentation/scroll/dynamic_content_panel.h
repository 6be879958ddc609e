#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/data/enum_names.h"
#include "engine/data/field_table.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "presentation/pool/object_generator.h"
#include "presentation/scroll/dynamic_content.h"
#include "presentation/scroll/rect_offset.h"

// The direction a recycling list runs in.
enum class DynamicArrangeType : int { Horizontal = 0, Vertical = 1 };

// One entry's place in a recycling list: its centre relative to the content's top-left corner
// (x to the right, y upwards, so slots inside the content have y <= 0) and its size, in UI
// units.
struct DynamicItemSlot {
  glm::vec2 position{0.f};
  glm::vec2 size{0.f};
};

// A scroll list for long data that keeps only as many item views as fit in its viewport plus
// two: a view that scrolls out at one end is re-bound to the entry coming in at the other end.
// Entries run in one column (Vertical) or row (Horizontal) with `spacing` and `padding`, after an
// optional fixed first item and before an optional fixed last item; they may change size at run
// time; a fling that slows down may snap the most centred entry to the centre; entries may
// shrink towards the viewport's edges; FocusItem jumps to an entry. Views and the fixed items
// come from the object pool.
//
// The list's own rect (RT) is the viewport, pivoted at its centre; its parent may carry the
// scroll view that drags the content (`parentScroll`), and the list forwards the drags it is
// given to it. The content (`contentPanel`) is a child of the viewport anchored and pivoted at
// its top-left corner, so its local position is that corner's place relative to the viewport's
// centre. Templates are expected to pivot at their centre. Every step runs on the per-frame
// hook; velocities are UI units a frame, snap times game seconds.
template <class T>
class DynamicContentPanel : public engine::Behaviour,
                            public engine::BeginDragHandler,
                            public engine::DragHandler,
                            public engine::EndDragHandler {
 public:
  using ArrangeType = DynamicArrangeType;

  static const engine::TypeInfo& StaticType() {
    static const engine::TypeInfo info = engine::MakeTypeInfo<DynamicContentPanel>(
        "DynamicContentPanel", &engine::Behaviour::StaticType(),
        &DynamicContentPanel::DescribeFields);
    return info;
  }
  const engine::TypeInfo& Type() const override { return StaticType(); }
  static void DescribeFields(engine::FieldTableBuilder<DynamicContentPanel>& fields) {
    fields.Field("arrangeType", &DynamicContentPanel::arrangeType)
        .Field("contentPanel", &DynamicContentPanel::contentPanel)
        .Field("firstItemPrefab", &DynamicContentPanel::firstItemPrefab)
        .Field("lastItemPrefab", &DynamicContentPanel::lastItemPrefab)
        .Field("fillSize", &DynamicContentPanel::fillSize)
        .Field("onlyOneInScreen", &DynamicContentPanel::onlyOneInScreen)
        .Field("spacing", &DynamicContentPanel::spacing)
        .Field("padding", &DynamicContentPanel::padding)
        .Field("shrinkScale", &DynamicContentPanel::shrinkScale)
        .Field("isSnap", &DynamicContentPanel::isSnap)
        .Field("snapSensivity", &DynamicContentPanel::snapSensivity)
        .Field("snapDuration", &DynamicContentPanel::snapDuration);
  }

  // Shows `newData` with views made from `newItemPrefab`. The old views go back to the pool;
  // with no data nothing else changes. The content's position is kept: a scrolled list stays
  // scrolled.
  void SetContent(std::vector<T> newData, DynamicContent<T>* newItemPrefab);
  // Jumps so that entry `index` is centred, as far as the content's ends allow; nothing for an
  // index out of range or before any content.
  void FocusItem(int index);
  // Sets entry `index`'s size and lays the list out again; nothing for an index out of range.
  void ChangeItemSize(int index, glm::vec2 size);
  // A view reports its new size: its edge towards earlier entries stays put, later ones move.
  // Ignored while the list itself sizes its views.
  void OnChangeItemSize(int index, DynamicContent<T>* item);
  // The slot's size; (0, 0) for an index out of range.
  glm::vec2 GetItemBufferSize(int index) const;
  // Scales every view by its distance from the viewport's centre, once.
  void ShrinkItem();
  // Starts bringing entry `index` to the centre over `snapDuration`, easing out; nothing while a
  // snap runs or for an index out of range (-1: no entry).
  void StartSnap(int index);

  void OnBeginDrag(const engine::PointerEvent& event) final;
  void OnDrag(const engine::PointerEvent& event) final;
  void OnEndDrag(const engine::PointerEvent& event) final;

  // Set in the scene.
  ArrangeType arrangeType = ArrangeType::Vertical;
  engine::Ref<engine::RectTransform> contentPanel;
  engine::Ref<engine::RectTransform> firstItemPrefab;  // may be none
  engine::Ref<engine::RectTransform> lastItemPrefab;   // may be none
  bool fillSize = false;         // entries as wide (high) as the content less padding
  bool onlyOneInScreen = false;  // entries as long as the viewport along the axis
  float spacing = 0.f;           // between consecutive slots
  RectOffset padding;
  float shrinkScale = 1.f;    // scale at the viewport's edge; 1: no shrinking
  bool isSnap = false;        // snapping on
  float snapSensivity = 2.f;  // units a frame at or below which a fling snaps
  float snapDuration = 0.4f;  // seconds

  // For readers of the list's running state.
  int ShowItemCount() const { return showItemCount; }
  float Velocity() const { return velocity; }
  bool IsSnaping() const { return isSnaping; }
  engine::RectTransform* FirstItem() const { return firstItem.Get(); }
  engine::RectTransform* LastItem() const { return lastItem.Get(); }

 protected:
  // Subclasses that extend it run this one too.
  void OnCreate() override;
  void OnFrame() override;
  // Called when a snap starts, with the entry snapped to.
  virtual void OnSnap(int /*index*/) {}

 private:
  float snapStartTime = 0.f;
  glm::vec2 snapGoalPos{0.f};
  glm::vec2 snapStartPos{0.f};
  bool isSnaping = false;
  bool isSnapAble = false;
  float velocity = 0.f;  // along the axis, positive towards later entries
  glm::vec2 prevPos{0.f};
  glm::vec2 prevSize{0.f};
  int showItemCount = 0;
  bool lockDetectChildChange = false;
  engine::Ref<DynamicContent<T>> itemPrefab;
  engine::Ref<engine::RectTransform> firstItem;
  engine::Ref<engine::RectTransform> lastItem;
  engine::Ref<engine::ScrollRect> parentScroll;

 protected:
  std::vector<T> data;
  engine::Ref<engine::RectTransform> RT;
  std::vector<DynamicItemSlot> itemRectBuffer;
  std::vector<engine::Ref<DynamicContent<T>>> childItems;

 private:
  bool vertical() const { return arrangeType == ArrangeType::Vertical; }
  int Count() const { return static_cast<int>(data.size()); }
  glm::vec2 ItemSize(glm::vec2 templateSize) const;
  DynamicItemSlot SlotBeforeFirst() const;
  void ReflowSlots(int from);
  void MakeFirstItem();
  void MakeLastItem();
  DynamicItemSlot LastItemSlot() const;
  static void Place(engine::RectTransform& rect, const DynamicItemSlot& slot);
  void PlaceViews();
  void SizeContent();
  float MeasureVelocity();
  bool IsShowing(const DynamicContent<T>& view) const;
  void Recycle();
  void Rebind(DynamicContent<T>& view, int to);
  // Distance of the view's centre from the viewport's centre along the axis.
  float CentreDistance(const DynamicContent<T>& view) const;
  int MostCentredIndex() const;
  void DetectSnap();
  void StepSnap();
  glm::vec3 FocusPosition(int index) const;
};

ENGINE_ENUM_NAMES(DynamicArrangeType, {DynamicArrangeType::Horizontal, "Horizontal"},
                  {DynamicArrangeType::Vertical, "Vertical"});

// ---- the view's report --------------------------------------------------------------------

template <class T>
void DynamicContent<T>::OnRectResized() {
  if (!parent) return;
  parent->OnChangeItemSize(index, this);
  OnSizeChanged();
}

// ---- building ------------------------------------------------------------------------------

template <class T>
void DynamicContentPanel<T>::OnCreate() {
  RT = dynamic_cast<engine::RectTransform*>(&transform());
  const engine::Transform* above = transform().parent();
  parentScroll = above ? above->sceneObject().GetComponent<engine::ScrollRect>() : nullptr;
  if (RT) RT->SetPivot({0.5f, 0.5f});
}

template <class T>
glm::vec2 DynamicContentPanel<T>::ItemSize(glm::vec2 templateSize) const {
  glm::vec2 size = templateSize;
  if (!fillSize && !onlyOneInScreen) return size;
  const glm::vec2 content = contentPanel->rect().size;
  const glm::vec2 view = RT->rect().size;
  if (vertical()) {
    if (fillSize) size.x = content.x - static_cast<float>(padding.left + padding.right);
    if (onlyOneInScreen) size.y = view.y;
  } else {
    if (onlyOneInScreen) size.x = view.x;
    if (fillSize) size.y = content.y - static_cast<float>(padding.top + padding.bottom);
  }
  return size;
}

template <class T>
void DynamicContentPanel<T>::SetContent(std::vector<T> newData, DynamicContent<T>* newItemPrefab) {
  ObjectGenerator* pool = ObjectGenerator::Instance();
  for (const auto& view : childItems) {
    if (view) pool->UnActiveObject(&view->sceneObject());
  }
  childItems.clear();
  data = std::move(newData);
  itemPrefab = newItemPrefab;
  if (data.empty() || !newItemPrefab || !contentPanel || !RT) return;

  const auto* templateRect =
      dynamic_cast<const engine::RectTransform*>(&newItemPrefab->transform());
  if (!templateRect) return;
  const glm::vec2 templateSize = ItemSize(templateRect->rect().size);
  const int axis = vertical() ? 1 : 0;
  const float length = RT->rect().size[axis];
  // The template's extent plus spacing must be positive; a template of no extent gets only the
  // two extra views rather than a division by nothing.
  const float step = templateSize[axis] + spacing;
  const int fitting = step > 0.f ? static_cast<int>(length / step) + 2 : 2;
  showItemCount = std::min(fitting, Count());

  itemRectBuffer.assign(data.size(), DynamicItemSlot{{0.f, 0.f}, templateSize});
  ReflowSlots(0);

  childItems.reserve(static_cast<std::size_t>(showItemCount));
  for (int i = 0; i < showItemCount; ++i) {
    auto* view =
        pool->GenerateObject<DynamicContent<T>>(&newItemPrefab->sceneObject(), contentPanel.Get());
    if (!view) break;
    view->SetData(data[static_cast<std::size_t>(i)], i, this);
    childItems.emplace_back(view);
  }
  showItemCount = static_cast<int>(childItems.size());
  MakeFirstItem();
  MakeLastItem();
  PlaceViews();
  SizeContent();
}

template <class T>
DynamicItemSlot DynamicContentPanel<T>::SlotBeforeFirst() const {
  const glm::vec2 content = contentPanel->rect().size;
  if (firstItemPrefab) {
    const glm::vec2 own = firstItemPrefab->rect().size;
    if (vertical()) {
      return {{content.x * 0.5f, -(own.y * 0.5f) - static_cast<float>(padding.top)}, ItemSize(own)};
    }
    return {{own.x * 0.5f + static_cast<float>(padding.left), -(content.y * 0.5f)}, ItemSize(own)};
  }
  if (vertical()) return {{content.x * 0.5f, -static_cast<float>(padding.top)}, {0.f, 0.f}};
  return {{static_cast<float>(padding.left), -(content.y * 0.5f)}, {0.f, 0.f}};
}

template <class T>
void DynamicContentPanel<T>::ReflowSlots(int from) {
  for (int i = std::max(0, from); i < Count(); ++i) {
    const DynamicItemSlot p =
        i == 0 ? SlotBeforeFirst() : itemRectBuffer[static_cast<std::size_t>(i - 1)];
    DynamicItemSlot& slot = itemRectBuffer[static_cast<std::size_t>(i)];
    const glm::vec2 c = slot.size;
    const float gap = i == 0 && !firstItemPrefab ? 0.f : spacing;
    if (vertical()) {
      slot.position = {p.position.x, p.position.y - p.size.y * 0.5f - c.y * 0.5f - gap};
    } else {
      slot.position = {p.position.x + p.size.x * 0.5f + c.x * 0.5f + gap, p.position.y};
    }
  }
}

template <class T>
void DynamicContentPanel<T>::MakeFirstItem() {
  if (!firstItemPrefab) return;
  ObjectGenerator* pool = ObjectGenerator::Instance();
  if (firstItem) pool->UnActiveObject(&firstItem->sceneObject());
  engine::SceneObject* made =
      pool->GenerateObject(&firstItemPrefab->sceneObject(), contentPanel.Get());
  firstItem = made ? dynamic_cast<engine::RectTransform*>(&made->transform()) : nullptr;
  if (firstItem) Place(*firstItem, SlotBeforeFirst());
}

template <class T>
DynamicItemSlot DynamicContentPanel<T>::LastItemSlot() const {
  const DynamicItemSlot& p = itemRectBuffer.back();
  glm::vec2 size = lastItemPrefab->rect().size;
  const glm::vec2 content = contentPanel->rect().size;
  if (vertical()) {
    if (fillSize) size.x = content.x - static_cast<float>(padding.left + padding.right);
    return {{p.position.x, p.position.y - p.size.y * 0.5f - size.y * 0.5f - spacing}, size};
  }
  if (fillSize) size.y = content.y - static_cast<float>(padding.top + padding.bottom);
  return {{p.position.x + p.size.x * 0.5f + size.x * 0.5f + spacing, p.position.y}, size};
}

template <class T>
void DynamicContentPanel<T>::MakeLastItem() {
  if (!lastItemPrefab) return;
  ObjectGenerator* pool = ObjectGenerator::Instance();
  if (lastItem) pool->UnActiveObject(&lastItem->sceneObject());
  engine::SceneObject* made =
      pool->GenerateObject(&lastItemPrefab->sceneObject(), contentPanel.Get());
  lastItem = made ? dynamic_cast<engine::RectTransform*>(&made->transform()) : nullptr;
  if (lastItem) Place(*lastItem, LastItemSlot());
}

template <class T>
void DynamicContentPanel<T>::Place(engine::RectTransform& rect, const DynamicItemSlot& slot) {
  rect.SetAnchorMin({0.f, 1.f});
  rect.SetAnchorMax({0.f, 1.f});
  rect.SetSizeDelta(slot.size);
  rect.SetAnchoredPosition(slot.position);
}

template <class T>
void DynamicContentPanel<T>::PlaceViews() {
  const bool wasLocked = lockDetectChildChange;
  lockDetectChildChange = true;
  for (const auto& view : childItems) {
    if (view && view->RT) {
      Place(*view->RT, itemRectBuffer[static_cast<std::size_t>(view->Index())]);
    }
  }
  if (lastItem && lastItemPrefab && !itemRectBuffer.empty()) Place(*lastItem, LastItemSlot());
  lockDetectChildChange = wasLocked;
}

template <class T>
void DynamicContentPanel<T>::SizeContent() {
  if (itemRectBuffer.empty()) return;
  const DynamicItemSlot& q = itemRectBuffer.back();
  const glm::vec2 view = RT->rect().size;
  glm::vec2 size;
  if (vertical()) {
    size = {view.x, q.size.y * 0.5f - q.position.y + static_cast<float>(padding.bottom)};
    if (lastItem) size.y += spacing + lastItem->rect().size.y;
  } else {
    size = {q.position.x + q.size.x * 0.5f + static_cast<float>(padding.right), view.y};
    if (lastItem) size.x += spacing + lastItem->rect().size.x;
  }
  contentPanel->SetAnchorMin({0.f, 1.f});
  contentPanel->SetAnchorMax({0.f, 1.f});
  contentPanel->SetPivot({0.f, 1.f});
  contentPanel->SetSizeDelta(size);
}

// ---- size changes --------------------------------------------------------------------------

template <class T>
void DynamicContentPanel<T>::ChangeItemSize(int index, glm::vec2 size) {
  if (index < 0 || index >= static_cast<int>(itemRectBuffer.size())) return;
  itemRectBuffer[static_cast<std::size_t>(index)].size = size;
  ReflowSlots(index);
  SizeContent();
  PlaceViews();
}

template <class T>
void DynamicContentPanel<T>::OnChangeItemSize(int index, DynamicContent<T>* item) {
  if (lockDetectChildChange || !item || !item->RT) return;
  if (index < 0 || index >= static_cast<int>(itemRectBuffer.size())) return;
  lockDetectChildChange = true;
  DynamicItemSlot& slot = itemRectBuffer[static_cast<std::size_t>(index)];
  const glm::vec2 grown = item->RT->rect().size;
  const glm::vec2 old = slot.size;
  slot.size = grown;
  const int axis = vertical() ? 1 : 0;
  const float diff = grown[axis] - old[axis];
  // The edge towards earlier entries stays: down for a column, right for a row.
  const float shift = vertical() ? -diff : diff;
  slot.position[axis] += shift * 0.5f;
  for (std::size_t i = static_cast<std::size_t>(index) + 1; i < itemRectBuffer.size(); ++i)
    itemRectBuffer[i].position[axis] += shift;
  PlaceViews();
  SizeContent();
  lockDetectChildChange = false;
}

template <class T>
glm::vec2 DynamicContentPanel<T>::GetItemBufferSize(int index) const {
  if (index < 0 || index >= static_cast<int>(itemRectBuffer.size())) return {0.f, 0.f};
  return itemRectBuffer[static_cast<std::size_t>(index)].size;
}

// ---- every frame ---------------------------------------------------------------------------

template <class T>
void DynamicContentPanel<T>::OnFrame() {
  if (!contentPanel || !RT) return;
  velocity = MeasureVelocity();
  Recycle();
  DetectSnap();
  StepSnap();
  if (velocity != 0.f) ShrinkItem();
}

template <class T>
float DynamicContentPanel<T>::MeasureVelocity() {
  const glm::vec3 pos = contentPanel->localPosition();
  const glm::vec2 size = contentPanel->rect().size;
  float v = 0.f;
  if (pos != glm::vec3(prevPos, 0.f)) v = vertical() ? pos.y - prevPos.y : prevPos.x - pos.x;
  // A content that shrinks at its far end moves as if scrolled on.
  if (size != prevSize) v += vertical() ? prevSize.y - size.y : prevSize.x - size.x;
  prevSize = size;
  prevPos = glm::vec2(pos);
  return v;
}

template <class T>
bool DynamicContentPanel<T>::IsShowing(const DynamicContent<T>& view) const {
  auto bounds = [](const engine::RectTransform& rect) {
    glm::vec2 lo(std::numeric_limits<float>::infinity());
    glm::vec2 hi(-std::numeric_limits<float>::infinity());
    for (const glm::vec3& corner : rect.GetWorldCorners()) {
      lo = glm::min(lo, glm::vec2(corner));
      hi = glm::max(hi, glm::vec2(corner));
    }
    return std::pair{lo, hi};
  };
  if (!view.RT) return false;
  const auto [viewLo, viewHi] = bounds(*view.RT);
  const auto [portLo, portHi] = bounds(*RT);
  // Touching edges do not count: the overlap must have area.
  return viewLo.x < portHi.x && portLo.x < viewHi.x && viewLo.y < portHi.y && portLo.y < viewHi.y;
}

template <class T>
void DynamicContentPanel<T>::Rebind(DynamicContent<T>& view, int to) {
  view.OnBeforeIndexChange();
  view.SetIndex(to);
  // A new slot's size is the list's own doing, not a size report.
  const bool wasLocked = lockDetectChildChange;
  lockDetectChildChange = true;
  if (view.RT) Place(*view.RT, itemRectBuffer[static_cast<std::size_t>(to)]);
  lockDetectChildChange = wasLocked;
  view.SetData(data[static_cast<std::size_t>(to)], to, this);
}

template <class T>
void DynamicContentPanel<T>::Recycle() {
  if (std::abs(velocity) < 0.1f || childItems.empty()) return;
  const int n = showItemCount;
  const int total = Count();
  if (velocity > 0.f) {
    while (childItems.front() && childItems.front()->Index() < total - n &&
           !IsShowing(*childItems.front())) {
      DynamicContent<T>& view = *childItems.front();
      Rebind(view, view.Index() + n);
      std::rotate(childItems.begin(), childItems.begin() + 1, childItems.end());
    }
  } else {
    while (childItems.back() && childItems.back()->Index() >= n && !IsShowing(*childItems.back())) {
      DynamicContent<T>& view = *childItems.back();
      Rebind(view, view.Index() - n);
      std::rotate(childItems.rbegin(), childItems.rbegin() + 1, childItems.rend());
    }
  }
}

template <class T>
float DynamicContentPanel<T>::CentreDistance(const DynamicContent<T>& view) const {
  const glm::vec3 local = RT->InverseTransformPoint(view.transform().position());
  return std::abs(vertical() ? local.y : local.x);
}

template <class T>
void DynamicContentPanel<T>::ShrinkItem() {
  if (shrinkScale >= 1.f || !RT) return;
  const float half = RT->rect().size[vertical() ? 1 : 0] * 0.5f;
  for (const auto& view : childItems) {
    if (!view) continue;
    const float t = half > 0.f ? std::clamp(CentreDistance(*view) / half, 0.f, 1.f) : 1.f;
    const float s = 1.f + t * (shrinkScale - 1.f);
    view->transform().SetLocalScale({s, s, s});
  }
}

template <class T>
int DynamicContentPanel<T>::MostCentredIndex() const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& view : childItems) {
    if (!view) continue;
    const float d = CentreDistance(*view);
    if (d < bestDistance) {
      bestDistance = d;
      best = view->Index();
    }
  }
  return best;
}

// ---- snapping and focus --------------------------------------------------------------------

template <class T>
void DynamicContentPanel<T>::DetectSnap() {
  if (isSnaping || !isSnapAble || !isSnap) return;
  if (velocity != 0.f && std::abs(velocity) <= snapSensivity) StartSnap(MostCentredIndex());
}

template <class T>
void DynamicContentPanel<T>::StartSnap(int index) {
  if (isSnaping || index < 0 || index >= static_cast<int>(itemRectBuffer.size())) return;
  isSnaping = true;
  isSnapAble = false;
  snapStartTime = static_cast<float>(engine::Engine::Get().time().time());
  snapGoalPos = glm::vec2(FocusPosition(index));
  snapStartPos = glm::vec2(contentPanel->localPosition());
  OnSnap(index);
  if (parentScroll) parentScroll->velocity = glm::vec2(0.f);
}

template <class T>
void DynamicContentPanel<T>::StepSnap() {
  if (!isSnaping) return;
  const float t =
      (static_cast<float>(engine::Engine::Get().time().time()) - snapStartTime) / snapDuration;
  if (t >= 1.f) {
    isSnaping = false;
    return;
  }
  const float eased = std::clamp(1.f - (1.f - t) * (1.f - t), 0.f, 1.f);
  contentPanel->SetLocalPosition(
      glm::vec3(snapStartPos + (snapGoalPos - snapStartPos) * eased, 0.f));
}

template <class T>
glm::vec3 DynamicContentPanel<T>::FocusPosition(int index) const {
  const glm::vec2 p = itemRectBuffer[static_cast<std::size_t>(index)].position;
  const glm::vec2 view = RT->rect().size;
  const glm::vec2 content = contentPanel->rect().size;
  if (vertical()) {
    const float y = content.y <= view.y
                        ? view.y * 0.5f
                        : std::clamp(-p.y, view.y * 0.5f, content.y - view.y * 0.5f);
    return {-p.x, y, 0.f};
  }
  const float x = content.x <= view.x
                      ? -(view.x * 0.5f)
                      : std::clamp(-p.x, view.x * 0.5f - content.x, -(view.x * 0.5f));
  return {x, -p.y, 0.f};
}

template <class T>
void DynamicContentPanel<T>::FocusItem(int index) {
  if (index < 0 || index >= static_cast<int>(itemRectBuffer.size()) || !contentPanel) return;
  prevSize = contentPanel->rect().size;
  prevPos = glm::vec2(contentPanel->localPosition());
  contentPanel->SetLocalPosition(FocusPosition(index));
  if (parentScroll) parentScroll->velocity = glm::vec2(0.f);
  Recycle();
}

// ---- drags ---------------------------------------------------------------------------------

template <class T>
void DynamicContentPanel<T>::OnBeginDrag(const engine::PointerEvent& event) {
  if (parentScroll) parentScroll->OnBeginDrag(event);
  isSnaping = false;
  isSnapAble = false;
}

template <class T>
void DynamicContentPanel<T>::OnDrag(const engine::PointerEvent& event) {
  if (parentScroll) parentScroll->OnDrag(event);
}

template <class T>
void DynamicContentPanel<T>::OnEndDrag(const engine::PointerEvent& event) {
  if (parentScroll) parentScroll->OnEndDrag(event);
  isSnapAble = true;
}
