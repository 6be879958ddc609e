#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Scene;
class SceneObject;

// A readable picture of objects and their fields, in the same shape scene files have: a dumped
// scene loads again as it was. An object nested deeper than kMaxObjectDepth raises DataError.
nlohmann::ordered_json DumpObject(const SceneObject& object);
nlohmann::ordered_json DumpScene(const Scene& scene);

}  // namespace engine
