#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/data/field_table.h"
#include "engine/ui/rect_transform.h"

template <class T>
class DynamicContentPanel;

// Data kinds a view may hold none of: its view then shows nothing new.
template <class T>
inline constexpr bool kNullableData = std::is_pointer_v<T>;
template <class T>
inline constexpr bool kNullableData<std::shared_ptr<T>> = true;

// The base of a recycling list's item views: shows one data entry, `data` at `index`, and is
// re-bound to other entries as the list scrolls. A concrete view implements Refresh.
template <class T>
class DynamicContent : public engine::Behaviour {
 public:
  static const engine::TypeInfo& StaticType() {
    static const engine::TypeInfo info = engine::MakeTypeInfo<DynamicContent>(
        "DynamicContent", &engine::Behaviour::StaticType(), &DynamicContent::DescribeFields);
    return info;
  }
  const engine::TypeInfo& Type() const override { return StaticType(); }
  static void DescribeFields(engine::FieldTableBuilder<DynamicContent>&) {}

  engine::Ref<engine::RectTransform> RT;  // its own rect, taken when created

  int Index() const { return index; }  // the data index it shows

  // Stores the three, then shows the entry (for a nullable kind, only when there is one).
  void SetData(T value, int at, DynamicContentPanel<T>* owner) {
    data = std::move(value);
    index = at;
    parent = owner;
    if (HasData()) Refresh();
  }
  void SetIndex(int at) { index = at; }

  // Called before the list re-binds this view to another entry.
  virtual void OnBeforeIndexChange() {}
  // Called after this view's rect changed size and the list heard of it.
  virtual void OnSizeChanged() {}
  // Shows `data`.
  virtual void Refresh() = 0;

 protected:
  void OnCreate() override { RT = dynamic_cast<engine::RectTransform*>(&transform()); }
  void OnEnable() override {
    if (HasData()) Refresh();
  }
  // Defined with the list, which it reports to.
  void OnRectResized() override;

  T data{};
  engine::Ref<DynamicContentPanel<T>> parent;

 private:
  bool HasData() const {
    if constexpr (kNullableData<T>) {
      return data != nullptr;
    } else {
      return true;
    }
  }

  int index = 0;
};
