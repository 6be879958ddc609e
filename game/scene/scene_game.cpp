/*
 * Defines SceneGame's engine type with no data fields of its own.
 */
#include "game/scene/scene_game.h"

#include "engine/data/field_table.h"

ENGINE_DEFINE_TYPE(SceneGame, SceneClass) {}
