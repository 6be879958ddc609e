/*
 * Builds scenes, templates and data assets from JSON. Scenes and templates load in two passes:
 * Builder first creates the objects and components and queues their field entries, then ReadFields
 * fills them in, when a reference may point at any object of the file, later ones included.
 * FileContext carries the place reached (object, component, field) along with the finished roots,
 * and the steps update it as they go so that a failure can name it. Guarded turns other exceptions
 * into DataError through that same context. A data asset has no objects and is read in one pass.
 */
#include "engine/data/scene_file.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/read_file.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/data/asset_database.h"
#include "engine/data/clone.h"
#include "engine/data/contexts.h"
#include "engine/data/data_asset.h"
#include "engine/data/field_traits.h"
#include "engine/data/nesting.h"

namespace engine {
namespace {

// "Root/Child:Type" as the object path and the component type name (empty when none).
std::pair<std::string, std::string> SplitTypeName(const std::string& text) {
  // The last colon decides: "Root/Child:Camera" gives "Root/Child" and "Camera", and a text
  // without a colon is a path as a whole.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos) return {text, {}};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

// Resolves the references of one file: "#/..." among the roots built from it, "asset:..."
// through the running engine's asset database.
class FileContext final : public LoadContext {
 public:
  // In file order, filled by BuildObject. ResolveLocal takes the first root that has the name, so
  // the list must be complete before fields are read.
  std::vector<SceneObject*> roots;

  Object* Resolve(const std::string& reference, const TypeInfo& expected) override {
    Object* target = nullptr;
    if (reference.starts_with("#/")) {
      target = ResolveLocal(reference.substr(2));
    } else if (reference.starts_with("asset:")) {
      target = ResolveAsset(reference.substr(6));
    } else {
      Fail("reference '" + reference + "' must start with \"#/\" or \"asset:\"");
    }
    return Narrow(target, reference, expected);
  }

 private:
  // The object at `path` below `base` (`base` itself when empty), or its component of the type
  // named `typeName` when one is named.
  Object* Locate(SceneObject* base, const std::string& path, const std::string& typeName,
                 const std::string& reference, const char* where) {
    SceneObject* object = base;
    if (object && !path.empty()) {
      Transform* found = object->transform().Find(path);
      object = found ? &found->sceneObject() : nullptr;
    }
    if (!object) Fail("dangling reference '" + reference + "': no such object in " + where);
    if (typeName.empty()) return object;
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) Fail("reference '" + reference + "' names an unknown component type");
    Component* found = object->FindComponent(*type);
    if (!found) Fail("dangling reference '" + reference + "': the object has no " + typeName);
    return found;
  }

  Object* ResolveLocal(const std::string& text) {
    const auto [path, typeName] = SplitTypeName(text);
    // "Car/Wheel:Camera" arrives here with its "#/" removed: the path is "Car/Wheel", the slash at
    // 3, so the root is "Car" and the rest "Wheel". Without a slash, substr(0, npos) takes the
    // whole path as the root's name.
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    SceneObject* root = nullptr;
    for (SceneObject* candidate : roots) {
      if (candidate->name == rootName) {
        root = candidate;
        break;
      }
    }
    const std::string below = slash == std::string::npos ? "" : path.substr(slash + 1);
    return Locate(root, below, typeName, "#/" + text, "this file");
  }

  // "path" is the asset itself; "path:Type" a component of a template's root; "path#/Child"
  // and "path#/Child:Type" an object of a template below its root, and its component.
  Object* ResolveAsset(const std::string& text) {
    // "#/" parts the asset's path from the path inside it, so the type name is then looked for
    // only after it: "a.json#/Wheel:Camera" gives "a.json", "Wheel" and "Camera", while
    // "a.json:Camera" leaves `below` empty and means the root.
    const auto hash = text.find("#/");
    std::string path = text.substr(0, hash);
    std::string below;
    std::string typeName;
    if (hash == std::string::npos) {
      std::tie(path, typeName) = SplitTypeName(path);
    } else {
      std::tie(below, typeName) = SplitTypeName(text.substr(hash + 2));
    }
    Engine* engine = Engine::Current();
    if (!engine) Fail("asset reference '" + path + "' needs a running engine");
    Object* asset = nullptr;
    try {
      asset = engine->assets().LoadOrThrow(path);
    } catch (const DataError& error) {
      // Raised again through this context, so the message names the field that holds the reference
      // as well as the reason the asset did not load.
      Fail(std::string("asset reference '") + path + "' cannot be loaded: " + error.what());
    }
    if (below.empty() && typeName.empty()) return asset;
    if (!asset->Type().IsA(SceneObject::StaticType())) {
      Fail("reference 'asset:" + text + "' reaches into '" + path + "', which is not a template");
    }
    return Locate(static_cast<SceneObject*>(asset), below, typeName, "asset:" + text,
                  "the template");
  }

  // A field that expects a component may name just the object: "#/Car" in a field of type Camera
  // finds the Camera on Car. A target that is already of the expected type is returned as it is.
  Object* Narrow(Object* target, const std::string& reference, const TypeInfo& expected) {
    if (target->Type().IsA(expected)) return target;
    if (expected.IsA(Component::StaticType()) && target->Type().IsA(SceneObject::StaticType())) {
      if (Component* c = static_cast<SceneObject*>(target)->FindComponent(expected)) return c;
    }
    Fail("reference '" + reference + "' is not a " + expected.Name());
  }
};

// Reads the fields `entry` gives for `target` in the order its type declares them, so that a
// setter which keeps derived state (a layout) always sees the same fields before it, whatever
// the order of the keys in the file. A key that is neither a field nor one of `ownKeys` is
// refused.
void ReadDeclaredFields(Object& target, const nlohmann::json& entry,
                        std::initializer_list<const char*> ownKeys, LoadContext& ctx) {
  const TypeInfo& type = target.Type();
  // Unknown keys are looked for first, so a misspelt one stops the load before any field of
  // `target` is set.
  for (const auto& [key, value] : entry.items()) {
    const bool own = std::any_of(ownKeys.begin(), ownKeys.end(),
                                 [&key = key](const char* k) { return key == k; });
    if (own || type.FindField(key)) continue;
    ctx.field = key;
    ctx.Fail("unknown field");
  }
  for (const FieldInfo* field : type.Fields()) {
    const auto it = entry.find(field->name);
    // An absent field keeps the value the target already has, such as one cloned from a template.
    if (it == entry.end()) continue;
    ctx.field = field->name;
    field->read(target, *it, ctx);
  }
  ctx.field.clear();
}

// One queued read for the second pass. `entry` points into the caller's JSON, which must live and
// stay unchanged until ReadFields is done; the two texts restore the error position that belongs
// to this entry.
struct PendingFields {
  Object* target;
  const nlohmann::json* entry;
  std::string objectPath;
  std::string component;
};

// Makes the objects of one file and keeps the context of the load. Call BuildObject for each root
// first and ReadFields once after them; the objects belong to the scene, and Builder holds plain
// pointers to them.
class Builder {
 public:
  explicit Builder(const std::filesystem::path& file) { ctx_.file = file.string(); }

  // `depth` is that of the object built: 1 for a root.
  SceneObject* BuildObject(const nlohmann::json& entry, Scene& scene, SceneObject* parent,
                           const std::string& parentPath, int depth) {
    if (!entry.is_object()) Fail(parentPath, "an object must be a JSON object");
    std::string name = "New Object";
    if (const auto it = entry.find("name"); it != entry.end()) {
      if (!it->is_string()) Fail(parentPath, "an object's 'name' must be a text");
      name = it->get<std::string>();
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx_.objectPath = path;
    // Checked before the object is made and before its children recurse, which bounds the
    // recursion: depth 256 passes, 257 fails.
    if (depth > kMaxObjectDepth) {
      Fail(path, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    }
    for (const auto& [key, value] : entry.items()) {
      static const std::set<std::string> known = {
          "name", "tag", "active", "flags", "transform", "components", "children", "template"};
      if (!known.count(key)) Fail(path, "unknown key '" + key + "'");
    }

    SceneObject* object = entry.contains("template")
                              ? Instantiate(entry, scene, parent, path, depth)
                              : Create(entry, scene, parent, name, path);
    // Only a given name is written, so a template copy without one keeps the name CloneInto gave
    // it.
    if (entry.contains("name")) object->name = name;
    if (entry.contains("tag")) object->tag = Text(entry, "tag", path);
    if (const auto it = entry.find("flags"); it != entry.end()) {
      ctx_.objectPath = path;
      ctx_.field = "flags";
      const auto bits = detail::ReadInteger<std::uint32_t>(*it, ctx_);
      // HiddenKeptNotSaved serves as the mask of the permitted bits; a value with any bit outside
      // it is refused before the cast.
      if (bits & ~static_cast<std::uint32_t>(ObjectFlags::HiddenKeptNotSaved)) {
        ctx_.Fail("unknown flags in " + Excerpt(*it));
      }
      object->flags = static_cast<ObjectFlags>(bits);
      ctx_.field.clear();
    }
    if (entry.contains("active")) {
      if (!entry["active"].is_boolean()) Fail(path, "'active' must be true or false");
      object->SetActive(entry["active"].get<bool>());
    }
    if (const auto it = entry.find("transform"); it != entry.end()) {
      if (!it->is_object()) Fail(path, "'transform' must be an object");
      // Queued, not read: its references may name objects that are not built yet. The queue runs
      // transform, components, then children, so a parent's fields are read before those of its
      // children.
      pending_.push_back({&object->transform(), &*it, path, object->transform().Type().Name()});
    }
    if (const auto it = entry.find("components"); it != entry.end()) {
      if (!it->is_array()) Fail(path, "'components' must be an array");
      for (const auto& componentEntry : *it)
        AddComponent(*object, componentEntry, path);
    }
    if (const auto it = entry.find("children"); it != entry.end()) {
      if (!it->is_array()) Fail(path, "'children' must be an array");
      for (const auto& childEntry : *it)
        BuildObject(childEntry, scene, object, path, depth + 1);
    }
    if (!parent) ctx_.roots.push_back(object);
    return object;
  }

  void ReadFields() {
    for (const PendingFields& pending : pending_) {
      ctx_.objectPath = pending.objectPath;
      ctx_.component = pending.component;
      ReadDeclaredFields(*pending.target, *pending.entry, {"type"}, ctx_);
    }
    ctx_.objectPath.clear();
    ctx_.component.clear();
  }

  FileContext& context() { return ctx_; }

  [[noreturn]] void Fail(const std::string& path, const std::string& what) {
    ctx_.objectPath = path;
    ctx_.Fail(what);
  }

 private:
  std::string Text(const nlohmann::json& entry, const char* key, const std::string& path) {
    if (!entry[key].is_string()) Fail(path, std::string("'") + key + "' must be a text");
    return entry[key].get<std::string>();
  }

  const TypeInfo& ComponentType(const nlohmann::json& entry, const std::string& path) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      Fail(path, "a component needs a \"type\"");
    }
    const std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    // Refuses unknown names, types that are not components and those that cannot be created, so
    // callers may call Create on the result.
    if (!type || !type->IsA(Component::StaticType()) || !type->CanCreate()) {
      ctx_.component = typeName;
      Fail(path, "unknown component type");
    }
    return *type;
  }

  SceneObject* Create(const nlohmann::json& entry, Scene& scene, SceneObject* parent,
                      const std::string& name, const std::string& path) {
    std::unique_ptr<Transform> transform;
    // The transform's type has to be known now, as the object is created with it; its fields wait
    // for ReadFields. A "transform" that is not an object is passed over here and refused later in
    // BuildObject.
    if (const auto it = entry.find("transform");
        it != entry.end() && it->is_object() && it->contains("type")) {
      const TypeInfo& type = ComponentType(*it, path);
      if (!type.IsA(Transform::StaticType())) Fail(path, "'transform' type must be a transform");
      transform.reset(static_cast<Transform*>(type.Create().release()));
    }
    SceneObject* object = scene.CreateObject(name, std::move(transform));
    if (parent) object->transform().SetParent(&parent->transform(), false);
    return object;
  }

  SceneObject* Instantiate(const nlohmann::json& entry, Scene& scene, SceneObject* parent,
                           const std::string& path, int depth) {
    if (entry.contains("components") || entry.contains("children")) {
      Fail(path, "a template copy takes only name, tag, active and transform");
    }
    const std::string templatePath = Text(entry, "template", path);
    Object* asset = nullptr;
    try {
      asset = Engine::Get().assets().LoadOrThrow(templatePath);
    } catch (const DataError& error) {
      Fail(path, "template '" + templatePath + "' cannot be loaded: " + error.what());
    }
    if (!asset->Type().IsA(SceneObject::StaticType())) {
      Fail(path, "'" + templatePath + "' is not a template");
    }
    const auto& original = *static_cast<SceneObject*>(asset);
    // The copy's root sits at `depth`, so its deepest level is depth - 1 plus its own levels: at
    // depth 200 a template of 57 levels ends at 256 and fits, one of 58 does not. Checked before
    // cloning, which recurses.
    if (depth - 1 + SubtreeDepth(original) > kMaxObjectDepth) {
      Fail(path, "template '" + templatePath + "' placed here nests deeper than " +
                     std::to_string(kMaxObjectDepth) + " levels");
    }
    return CloneInto(original, scene, parent ? &parent->transform() : nullptr);
  }

  void AddComponent(SceneObject& object, const nlohmann::json& entry, const std::string& path) {
    const TypeInfo& type = ComponentType(entry, path);
    if (type.IsA(Transform::StaticType())) Fail(path, "a transform goes under \"transform\"");
    Component* component = object.AddComponent(type);
    pending_.push_back({component, &entry, path, type.Name()});
  }

  FileContext ctx_;
  std::vector<PendingFields> pending_;
};

// Runs one load step; any failure other than a DataError (a JSON value of an unexpected kind,
// a file-system error, a failed allocation...) becomes a DataError naming where the load was.
template <class Step>
auto Guarded(LoadContext& ctx, Step&& step) -> decltype(step()) {
  try {
    return step();
  } catch (const DataError&) {
    // Already names its place, so it passes unchanged; it must stand before the wider handlers, as
    // the first that matches is taken.
    throw;
  } catch (const std::exception& error) {
    // The context still holds the object, component and field at which the step stopped, because
    // nothing resets them on the way out.
    ctx.Fail(error.what());
  } catch (...) {
    ctx.Fail("failed for an unknown reason");
  }
}

std::unique_ptr<DataAsset> BuildDataAsset(const nlohmann::json& data,
                                          const std::filesystem::path& file, LoadContext& ctx) {
  if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
    ctx.Fail("a data asset needs a \"type\"");
  }
  const std::string typeName = data["type"].get<std::string>();
  ctx.component = typeName;
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  if (!type || !type->IsA(DataAsset::StaticType()) || !type->CanCreate()) {
    ctx.Fail("unknown data asset type");
  }
  std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(type->Create().release()));
  asset->name = file.stem().string();
  // "sword.asset.json" has the stem "sword.asset", from which the six characters of ".asset" are
  // cut to leave "sword". A "name" in the data replaces it.
  if (asset->name.ends_with(".asset")) asset->name.resize(asset->name.size() - 6);
  if (const auto it = data.find("name"); it != data.end()) {
    ctx.field = "name";
    if (!it->is_string()) ctx.Fail("expected a text, got " + Excerpt(*it));
    asset->name = it->get<std::string>();
  }
  // Read at once, as there are no objects to wait for. The context has no roots here, so a "#/..."
  // reference fails as dangling and only "asset:..." ones can resolve.
  ReadDeclaredFields(*asset, data, {"type", "name"}, ctx);
  return asset;
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, const std::filesystem::path& file) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    // Parse errors and numbers too large for a double ("1e400") alike.
    throw DataError(file.string() + ": not valid JSON: " + error.what());
  }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::size_t maxBytes) {
  const FileBytes text = ReadRegularFile(file, maxBytes);
  if (!text) throw DataError(text.error);
  return ParseJson(text.bytes, file);
}

std::unique_ptr<Scene> LoadScene(const nlohmann::json& data, const std::filesystem::path& file) {
  Builder builder(file);
  return Guarded(builder.context(), [&] {
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
      builder.Fail("", "a scene file needs an \"objects\" array");
    }
    std::string name = file.stem().string();
    // Cuts the inner extension: "level1.scene.json" becomes "level1".
    if (name.ends_with(".scene")) name.resize(name.size() - 6);
    if (const auto it = data.find("name"); it != data.end()) {
      if (!it->is_string()) builder.Fail("", "a scene's 'name' must be a text");
      name = it->get<std::string>();
    }
    auto scene = std::make_unique<Scene>(name, false);
    scene->SetPath(file.string());
    for (const auto& entry : data["objects"])
      builder.BuildObject(entry, *scene, nullptr, "", 1);
    // Comes after the loop over all roots, so that a reference in the first may point into the
    // last. If it throws, the scene is destroyed on the way out.
    builder.ReadFields();
    return scene;
  });
}

SceneObject* LoadTemplate(const nlohmann::json& data, const std::filesystem::path& file,
                          Scene& store) {
  Builder builder(file);
  SceneObject* root = nullptr;
  try {
    Guarded(builder.context(), [&] {
      root = builder.BuildObject(data, store, nullptr, "", 1);
      builder.ReadFields();
    });
  } catch (...) {
    // A root whose fields could not be read is taken out of `store` again; the store outlives this
    // call and would otherwise keep it half filled.
    if (root) store.Release(*root);
    throw;
  }
  return root;
}

std::unique_ptr<DataAsset> LoadDataAsset(const nlohmann::json& data,
                                         const std::filesystem::path& file) {
  Builder builder(file);
  return Guarded(builder.context(), [&] { return BuildDataAsset(data, file, builder.context()); });
}

std::unique_ptr<Scene> LoadSceneFile(const std::filesystem::path& file) {
  // The parsed JSON is a temporary that lives until the call returns, long enough for the pointers
  // Builder queues into it.
  return LoadScene(ReadJsonFile(file), file);
}

SceneObject* LoadTemplateFile(const std::filesystem::path& file, Scene& store) {
  return LoadTemplate(ReadJsonFile(file), file, store);
}

std::unique_ptr<DataAsset> LoadDataAssetFile(const std::filesystem::path& file) {
  return LoadDataAsset(ReadJsonFile(file), file);
}

}  // namespace engine
