#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

// Sits on the owned-items bar. While `row` holds no shown icon, `caption` is shown in the empty
// bar to say what the bar is for; from the first icon on, it is hidden. The row is looked at
// again only after the scenes changed (see HierarchyChanges) or a reference did.
class EmptyBarCaption : public engine::Behaviour {
  ENGINE_TYPE(EmptyBarCaption)

 public:
  engine::Ref<engine::Transform> row;        // the icons' parent; none: the caption always shows
  engine::Ref<engine::SceneObject> caption;  // none: nothing shows

 protected:
  void OnEnable() override { Refresh(); }
  void OnFrame() override { Refresh(); }

 private:
  void Refresh();

  // What the last look saw: the scenes' change count after it, and the two references.
  struct Look {
    std::uint64_t changes;
    const engine::Transform* row;
    const engine::SceneObject* caption;
    bool operator==(const Look&) const = default;
  };
  std::optional<Look> lastLook_;
};
