/*
 * Turns live objects into ordered JSON by having each type's field table write its values. Dump
 * recurses from an object through its children and passes one DumpContext down; a field that holds
 * a reference hands it to that context, which answers with text in the form that FileContext in
 * the scene loader resolves. Keys come out in the order they are added.
 */
#include "engine/data/scene_dump.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/data/asset_database.h"
#include "engine/data/contexts.h"
#include "engine/data/data_error.h"
#include "engine/data/nesting.h"

namespace engine {
namespace {

// Writes references as the scene loader reads them: assets and the objects and components of
// templates as "asset:...", the rest as "#/..." paths of the dumped scene.
class ReferenceWriter final : public DumpContext {
 public:
  nlohmann::json Describe(const Object* object) override {
    if (!object) return nullptr;
    Engine* engine = Engine::Current();
    if (engine) {
      if (std::string path = engine->assets().PathOf(object); !path.empty()) return "asset:" + path;
    }
    const SceneObject* owner = nullptr;
    std::string typeSuffix;
    if (object->Type().IsA(SceneObject::StaticType())) {
      owner = static_cast<const SceneObject*>(object);
    } else if (object->Type().IsA(Component::StaticType())) {
      owner = &static_cast<const Component*>(object)->sceneObject();
      typeSuffix = ":" + object->Type().Name();
    } else {
      return "<" + object->Type().Name() + ">";
    }
    const SceneObject* root = owner;
    while (root->parent())
      root = root->parent();
    if (engine) {
      if (std::string path = engine->assets().PathOf(root); !path.empty()) {
        // Path() starts with the root's name, so that name and the slash after it are cut: for
        // root "Car", "Car/Wheel" gives substr(4), "Wheel", and the result is "asset:path#/Wheel".
        // For the root itself there is nothing to add.
        const std::string below =
            owner == root ? "" : "#/" + owner->Path().substr(root->name.size() + 1);
        return "asset:" + path + below + typeSuffix;
      }
    }
    return "#/" + owner->Path() + typeSuffix;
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

Ordered Dump(const SceneObject& object, DumpContext& ctx, int depth) {
  // Checked before the recursion goes on: level 256 is dumped, level 257 throws.
  if (depth > kMaxObjectDepth) {
    throw DataError("object '" + object.name + "' nests deeper than " +
                    std::to_string(kMaxObjectDepth) + " levels: not dumped");
  }
  Ordered out = Ordered::object();
  out["name"] = object.name;
  out["tag"] = object.tag;
  out["active"] = object.activeSelf();
  if (object.flags != ObjectFlags::None) out["flags"] = static_cast<int>(object.flags);
  out["transform"] = DumpFields(object.transform(), ctx);
  Ordered components = Ordered::array();
  // Starts at 1 because the first component is the transform, written above under its own key.
  for (std::size_t i = 1; i < object.components().size(); ++i) {
    components.push_back(DumpFields(*object.components()[i], ctx));
  }
  out["components"] = std::move(components);
  Ordered children = Ordered::array();
  for (const auto& child : object.children())
    children.push_back(Dump(*child, ctx, depth + 1));
  out["children"] = std::move(children);
  return out;
}

}  // namespace

Ordered DumpObject(const SceneObject& object) {
  ReferenceWriter ctx;
  // Starts at the object's real depth, so the limit counts its ancestors too: an object at depth
  // 250 may have six more levels below it.
  return Dump(object, ctx, DepthOf(object));
}

Ordered DumpScene(const Scene& scene) {
  ReferenceWriter ctx;
  Ordered objects = Ordered::array();
  for (const auto& root : scene.roots())
    objects.push_back(Dump(*root, ctx, 1));
  return {{"name", scene.name()}, {"objects", std::move(objects)}};
}

}  // namespace engine
