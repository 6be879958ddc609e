#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace engine {

// A data object stored with the application (a registry, an item definition), loaded from
// "<asset root>/<path>.asset.json" and owned by the asset database.
class DataAsset : public Object {
  ENGINE_TYPE(DataAsset)

 public:
  std::string name;
  const std::string& assetPath() const { return assetPath_; }

 private:
  friend class AssetDatabase;
  std::string assetPath_;
};

}  // namespace engine
