#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class DataAsset;
class Scene;
class SceneObject;

// Data files. A scene file is {"name": ..., "objects": [object...]}; a template file is one
// object; an object is
//   {"name", "tag", "active", "flags", "transform": {["type"], fields...},
//    "components": [{"type": "Camera", fields...}], "children": [object...]}
// or {"template": "path", "name", "active", "tag", "transform"} for a copy of a template.
// A data asset file is {"type": ..., "name": ..., fields...}.
// References are texts: "#/Root/Child" (an object of the same file), "#/Root/Child:Type" (one
// of its components), "asset:path" (an asset), "asset:path:Type" (a component of a template's
// root), "asset:path#/Child" and "asset:path#/Child:Type" (an object of a template below its
// root, and one of its components); null is none.
// Fields are read in the order their type declares them. Objects nest at most kMaxObjectDepth
// levels (engine/data/nesting.h).
// Every loader raises DataError naming the file, object, component and field at fault, whatever
// went wrong.

// The largest scene, template, data asset or settings file read: far above any real one, low
// enough that a wrong path (a device, a huge log) fails at once.
inline constexpr std::size_t kMaxDataFileBytes = 16u << 20;

// Reads a regular file of at most `maxBytes` bytes as JSON; raises DataError naming the file.
nlohmann::json ReadJsonFile(const std::filesystem::path& file,
                            std::size_t maxBytes = kMaxDataFileBytes);
// Parses JSON text; `file` only names it in the DataError.
nlohmann::json ParseJson(std::string_view text, const std::filesystem::path& file);

// The scene is returned not running: nothing has been called on its objects yet.
std::unique_ptr<Scene> LoadSceneFile(const std::filesystem::path& file);
// Builds the template as a root of `store`, a scene that does not run.
SceneObject* LoadTemplateFile(const std::filesystem::path& file, Scene& store);
std::unique_ptr<DataAsset> LoadDataAssetFile(const std::filesystem::path& file);

// The same loaders over JSON already read (tools, fuzzing); `file` names it in messages and
// gives a scene without a "name" its name.
std::unique_ptr<Scene> LoadScene(const nlohmann::json& data, const std::filesystem::path& file);
SceneObject* LoadTemplate(const nlohmann::json& data, const std::filesystem::path& file,
                          Scene& store);
std::unique_ptr<DataAsset> LoadDataAsset(const nlohmann::json& data,
                                         const std::filesystem::path& file);

}  // namespace engine
