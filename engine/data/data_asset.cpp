/*
 * Defines the type information of DataAsset, with an empty field table.
 */
#include "engine/data/data_asset.h"

#include "engine/data/field_table.h"

namespace engine {

ENGINE_DEFINE_TYPE(DataAsset, Object) {}

}  // namespace engine
