#include "engine/data/scene_file.h"

#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/read_file.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/data/asset_database.h"
#include "engine/data/clone.h"
#include "engine/data/contexts.h"
#include "engine/data/data_asset.h"

namespace engine {
namespace {

// Resolves the references of one file: "#/..." among the roots built from it, "asset:..."
// through the running engine's asset database.
class FileContext final : public LoadContext {
 public:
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
  Object* ResolveLocal(const std::string& text) {
    std::string path = text;
    std::string typeName;
    if (const auto colon = text.rfind(':'); colon != std::string::npos) {
      path = text.substr(0, colon);
      typeName = text.substr(colon + 1);
    }
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    SceneObject* object = nullptr;
    for (SceneObject* root : roots) {
      if (root->name == rootName) {
        object = root;
        break;
      }
    }
    if (object && slash != std::string::npos) {
      Transform* found = object->transform().Find(path.substr(slash + 1));
      object = found ? &found->sceneObject() : nullptr;
    }
    if (!object) Fail("dangling reference '#/" + text + "': no such object in this file");
    if (typeName.empty()) return object;
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) Fail("reference '#/" + text + "' names an unknown component type");
    Component* found = object->FindComponent(*type);
    if (!found) Fail("dangling reference '#/" + text + "': the object has no " + typeName);
    return found;
  }

  Object* ResolveAsset(const std::string& path) {
    Engine* engine = Engine::Current();
    if (!engine) Fail("asset reference '" + path + "' needs a running engine");
    try {
      return engine->assets().LoadOrThrow(path);
    } catch (const DataError& error) {
      Fail(std::string("asset reference '") + path + "' cannot be loaded: " + error.what());
    }
  }

  Object* Narrow(Object* target, const std::string& reference, const TypeInfo& expected) {
    if (target->Type().IsA(expected)) return target;
    if (expected.IsA(Component::StaticType()) && target->Type().IsA(SceneObject::StaticType())) {
      if (Component* c = static_cast<SceneObject*>(target)->FindComponent(expected)) return c;
    }
    Fail("reference '" + reference + "' is not a " + expected.Name());
  }
};

struct PendingFields {
  Object* target;
  const nlohmann::json* entry;
  std::string objectPath;
  std::string component;
};

class Builder {
 public:
  explicit Builder(const std::filesystem::path& file) { ctx_.file = file.string(); }

  SceneObject* BuildObject(const nlohmann::json& entry, Scene& scene, SceneObject* parent,
                           const std::string& parentPath) {
    if (!entry.is_object()) Fail(parentPath, "an object must be a JSON object");
    const std::string name = entry.value("name", std::string("New Object"));
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    for (const auto& [key, value] : entry.items()) {
      static const std::set<std::string> known = {
          "name", "tag", "active", "flags", "transform", "components", "children", "template"};
      if (!known.count(key)) Fail(path, "unknown key '" + key + "'");
    }

    SceneObject* object = entry.contains("template") ? Instantiate(entry, scene, parent, path)
                                                     : Create(entry, scene, parent, name, path);
    if (entry.contains("name")) object->name = Text(entry, "name", path);
    if (entry.contains("tag")) object->tag = Text(entry, "tag", path);
    if (entry.contains("flags")) {
      if (!entry["flags"].is_number_integer()) Fail(path, "'flags' must be a number");
      object->flags = static_cast<ObjectFlags>(entry["flags"].get<std::uint32_t>());
    }
    if (entry.contains("active")) {
      if (!entry["active"].is_boolean()) Fail(path, "'active' must be true or false");
      object->SetActive(entry["active"].get<bool>());
    }
    if (const auto it = entry.find("transform"); it != entry.end()) {
      if (!it->is_object()) Fail(path, "'transform' must be an object");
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
        BuildObject(childEntry, scene, object, path);
    }
    if (!parent) ctx_.roots.push_back(object);
    return object;
  }

  void ReadFields() {
    for (const PendingFields& pending : pending_) {
      ctx_.objectPath = pending.objectPath;
      ctx_.component = pending.component;
      for (const auto& [key, value] : pending.entry->items()) {
        if (key == "type") continue;
        ctx_.field = key;
        const FieldInfo* field = pending.target->Type().FindField(key);
        if (!field) ctx_.Fail("unknown field");
        try {
          field->read(*pending.target, value, ctx_);
        } catch (const nlohmann::json::exception& error) {
          ctx_.Fail(error.what());
        }
      }
      ctx_.field.clear();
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
    if (!type || !type->IsA(Component::StaticType()) || !type->CanCreate()) {
      ctx_.component = typeName;
      Fail(path, "unknown component type");
    }
    return *type;
  }

  SceneObject* Create(const nlohmann::json& entry, Scene& scene, SceneObject* parent,
                      const std::string& name, const std::string& path) {
    std::unique_ptr<Transform> transform;
    if (const auto it = entry.find("transform"); it != entry.end() && it->contains("type")) {
      const TypeInfo& type = ComponentType(*it, path);
      if (!type.IsA(Transform::StaticType())) Fail(path, "'transform' type must be a transform");
      transform.reset(static_cast<Transform*>(type.Create().release()));
    }
    SceneObject* object = scene.CreateObject(name, std::move(transform));
    if (parent) object->transform().SetParent(&parent->transform(), false);
    return object;
  }

  SceneObject* Instantiate(const nlohmann::json& entry, Scene& scene, SceneObject* parent,
                           const std::string& path) {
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
    return CloneInto(*static_cast<SceneObject*>(asset), scene,
                     parent ? &parent->transform() : nullptr);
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

}  // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::size_t maxBytes) {
  const FileBytes text = ReadRegularFile(file, maxBytes);
  if (!text) throw DataError(text.error);
  try {
    return nlohmann::json::parse(text.bytes);
  } catch (const nlohmann::json::exception& error) {
    // Parse errors and numbers too large for a double ("1e400") alike.
    throw DataError(file.string() + ": not valid JSON: " + error.what());
  }
}

std::unique_ptr<Scene> LoadSceneFile(const std::filesystem::path& file) {
  const nlohmann::json data = ReadJsonFile(file);
  Builder builder(file);
  if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
    builder.Fail("", "a scene file needs an \"objects\" array");
  }
  std::string name = file.stem().string();
  if (name.ends_with(".scene")) name.resize(name.size() - 6);
  if (data.contains("name") && data["name"].is_string()) name = data["name"].get<std::string>();
  auto scene = std::make_unique<Scene>(name, false);
  scene->SetPath(file.string());
  for (const auto& entry : data["objects"])
    builder.BuildObject(entry, *scene, nullptr, "");
  builder.ReadFields();
  return scene;
}

SceneObject* LoadTemplateFile(const std::filesystem::path& file, Scene& store) {
  const nlohmann::json data = ReadJsonFile(file);
  Builder builder(file);
  SceneObject* root = nullptr;
  try {
    root = builder.BuildObject(data, store, nullptr, "");
    builder.ReadFields();
  } catch (...) {
    if (root) store.Release(*root);
    throw;
  }
  return root;
}

std::unique_ptr<DataAsset> LoadDataAssetFile(const std::filesystem::path& file) {
  const nlohmann::json data = ReadJsonFile(file);
  Builder builder(file);
  LoadContext& ctx = builder.context();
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
  if (asset->name.ends_with(".asset")) asset->name.resize(asset->name.size() - 6);
  for (const auto& [key, value] : data.items()) {
    if (key == "type") continue;
    ctx.field = key;
    if (key == "name") {
      if (!value.is_string()) ctx.Fail("expected a text");
      asset->name = value.get<std::string>();
      continue;
    }
    const FieldInfo* field = type->FindField(key);
    if (!field) ctx.Fail("unknown field");
    try {
      field->read(*asset, value, ctx);
    } catch (const nlohmann::json::exception& error) {
      ctx.Fail(error.what());
    }
  }
  return asset;
}

}  // namespace engine
