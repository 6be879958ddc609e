/*
 * Defines RecordingScene as an engine type based on SceneClass, without data fields.
 */
#include "tests/framework/scene/scene_fixture.h"

#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(RecordingScene, SceneClass) {}
