#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Scene;
class SceneObject;

// A readable picture of objects and their fields, in the same shape scene files have.
nlohmann::ordered_json DumpObject(const SceneObject& object);
nlohmann::ordered_json DumpScene(const Scene& scene);

}  // namespace engine
