#include "engine/data/scene_dump.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/data/asset_database.h"
#include "engine/data/contexts.h"

namespace engine {
namespace {

class ReferenceWriter final : public DumpContext {
 public:
  nlohmann::json Describe(const Object* object) override {
    if (!object) return nullptr;
    if (Engine* engine = Engine::Current()) {
      if (std::string path = engine->assets().PathOf(object); !path.empty()) return "asset:" + path;
    }
    if (object->Type().IsA(SceneObject::StaticType())) {
      return "#/" + static_cast<const SceneObject*>(object)->Path();
    }
    if (object->Type().IsA(Component::StaticType())) {
      const auto* component = static_cast<const Component*>(object);
      return "#/" + component->sceneObject().Path() + ":" + component->Type().Name();
    }
    return "<" + object->Type().Name() + ">";
  }
};

using Ordered = nlohmann::ordered_json;

Ordered DumpFields(const Object& object, DumpContext& ctx) {
  Ordered out = Ordered::object();
  out["type"] = object.Type().Name();
  for (const FieldInfo* field : object.Type().Fields())
    out[field->name] = Ordered(field->write(object, ctx));
  return out;
}

Ordered Dump(const SceneObject& object, DumpContext& ctx) {
  Ordered out = Ordered::object();
  out["name"] = object.name;
  out["tag"] = object.tag;
  out["active"] = object.activeSelf();
  if (object.flags != ObjectFlags::None) out["flags"] = static_cast<int>(object.flags);
  out["transform"] = DumpFields(object.transform(), ctx);
  Ordered components = Ordered::array();
  for (std::size_t i = 1; i < object.components().size(); ++i) {
    components.push_back(DumpFields(*object.components()[i], ctx));
  }
  out["components"] = std::move(components);
  Ordered children = Ordered::array();
  for (const auto& child : object.children())
    children.push_back(Dump(*child, ctx));
  out["children"] = std::move(children);
  return out;
}

}  // namespace

Ordered DumpObject(const SceneObject& object) {
  ReferenceWriter ctx;
  return Dump(object, ctx);
}

Ordered DumpScene(const Scene& scene) {
  ReferenceWriter ctx;
  Ordered objects = Ordered::array();
  for (const auto& root : scene.roots())
    objects.push_back(Dump(*root, ctx));
  return {{"name", scene.name()}, {"objects", std::move(objects)}};
}

}  // namespace engine
